// Widgets against their bare drawing, into the headless software surface, flushed each round:
// a text box of about 2,000 words laid out and drawn against the same glyph quads sent
// straight to SDL_RenderGeometry; a screen of 200 buttons updated and drawn against drawing
// their visible images directly.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/assets/Fonts.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/text/TextBox.h"
#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/Widgets.h"
#include "platform/Draw.h"
#include "platform/Graphics.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes a copy because it sorts. With an even count the upper of the two middle values is
// returned: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Runs both paths in turn, each first every other round; median ms of each and their ratio.
template <class A, class B>
void Paired(benchmark::State& state, A widget, B bare) {
  auto* renderer = static_cast<SDL_Renderer*>(plat::NativeRenderer());
  std::vector<double> a, b;
  // The flush belongs inside the measured span: SDL queues render commands, and without it their
  // cost could fall into the other side's time.
  auto time = [&](auto& f, std::vector<double>& out) {
    const auto t0 = Clock::now();
    f();
    SDL_RenderFlush(renderer);
    out.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  };
  bool first = true;
  for (auto _ : state) {
    // Swapping the order spreads any gain from running second, such as warm caches, over both
    // sides.
    if (first) time(widget, a), time(bare, b);
    else time(bare, b), time(widget, a);
    first = !first;
  }
  const double wa = Median(a), wb = Median(b);
  state.counters["widget_ms"] = wa;
  state.counters["bare_ms"] = wb;
  state.counters["ratio"] = wb > 0 ? wa / wb : 0;
}

// The same n gives the same text, which the comparison relies on. Word 0 is "paper", word 1 is at
// index 7, "picture", and word 5 at (35 + 1) % 16 = 4, "numbers". Without the i / 5 term the
// sequence would repeat every 16 words.
std::string Words(int n) {
  static const char* kWords[] = {"paper", "honey", "leaf", "the", "numbers", "colour", "a", "picture",
                                 "row", "clue", "square", "of", "soft", "crayon", "line", "and"};
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? " " : "") + std::string(kWords[(i * 7 + i / 5) % 16]);
  return out;
}

// Rebuilds the box's glyph quads by hand from its lines and words, checks their number against
// what a real Draw submits, and only then times the two sides. A change in how the text box places
// its glyphs has to be repeated here.
void BM_TextBoxOverGlyphQuads(benchmark::State& state) {
  plat::OpenHeadlessGraphics(1920, 1080);
  plat::ResetDrawState();
  auto style = NewTextClassDefault();
  style->Font = GetAppFont("INCBIN::DejaVuSans.ttf", 12);
  style->Color = std::make_shared<TRGB>();
  const std::string text = Words(2000);
  // The bare side: the quads the box draws, captured once from its own layout.
  auto box = CreateTextBox(text, style, 1900, 1);
  // TextWidth below takes no font, so the font has to be set before the blank is measured.
  plat::SetImageFont(style->Font->Font);
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  {
    const float blank = static_cast<float>(plat::TextWidth(" "));
    const auto& font = style->Font->Font;
    // The box is centred on 960, 540, the same point that is passed to Draw further down.
    const float left = 960 - box->width / 2, top = 540 - box->height / 2;
    float y = top;
    for (const auto& line : box->lines) {
      float x = left;
      for (const auto& w : line->words) {
        // The pen restarts with each word and counts only glyph advances; x carries the word's
        // position.
        int pen = 0;
        for (char32_t cp : std::u32string(w->t.begin(), w->t.end())) {
          const plat::Glyph& g = font->GetGlyph(cp);
          // A glyph without width gets no quad but still moves the pen.
          if (g.w > 0) {
            // Position is truncated to whole pixels only for the quad. x and y keep their
            // fractions, so the cut does not add up from word to word.
            const float gx = std::trunc(x) + pen + g.left, gy = std::trunc(y) + font->Ascent() - g.top;
            const int base = static_cast<int>(verts.size());
            const SDL_Color c{0, 0, 0, 255};
            const float tw = static_cast<float>(font->Atlas().TextureWidth());
            const float th = static_cast<float>(font->Atlas().TextureHeight());
            // Corners run top left, top right, bottom right, bottom left; dividing by the atlas
            // size turns pixel positions into the 0 to 1 range of texture coordinates.
            verts.push_back({{gx, gy}, c, {g.x / tw, g.y / th}});
            verts.push_back({{gx + g.w, gy}, c, {(g.x + g.w) / tw, g.y / th}});
            verts.push_back({{gx + g.w, gy + g.h}, c, {(g.x + g.w) / tw, (g.y + g.h) / th}});
            verts.push_back({{gx, gy + g.h}, c, {g.x / tw, (g.y + g.h) / th}});
            // Two triangles share the diagonal: the second glyph has base 4 and adds 4, 5, 6 and
            // 4, 6, 7.
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
          }
          pen += g.advance;
        }
        x += blank + w->width;
      }
      y += box->standardHeight;
    }
  }
  auto* renderer = static_cast<SDL_Renderer*>(plat::NativeRenderer());
  auto* tex = static_cast<SDL_Texture*>(style->Font->Font->Atlas().TextureFor(plat::BlendMode::Alpha)->Native());
  // Same work on both sides: the widget side draws exactly the bare side's quads.
  const long q0 = plat::TextBatch::QuadsSubmitted();
  CreateTextBox(text, style, 1900, 1)->Draw(960, 540, 0, 1);
  // The counter keeps running, so the difference from q0 is what this one Draw submitted; four
  // vertices make one quad.
  if (plat::TextBatch::QuadsSubmitted() - q0 != static_cast<long>(verts.size() / 4)) {
    state.SkipWithError("the two sides draw different quads");
    return;
  }
  Paired(
      state,
      [&] {
        // The box is created anew each round, so layout is part of the widget's time, while the
        // bare side reuses its finished vertices.
        auto b = CreateTextBox(text, style, 1900, 1);
        b->Draw(960, 540, 0, 1);
      },
      [&] {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, 0, 0, 0);
        SDL_RenderGeometry(renderer, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()));
      });
  state.counters["quads"] = static_cast<double>(verts.size() / 4);
  plat::CloseGraphics();
}

void BM_ButtonsOverImages(benchmark::State& state) {
  plat::OpenHeadlessGraphics(1920, 1080);
  plat::ResetDrawState();
  // This function can run more than once in a process, so the registry is emptied before the
  // classes are registered again.
  ClassRegistry::ClearForTests();
  RegisterSceneClasses();
  RegisterWidgetClasses();
  plat::Pixels px;
  px.Resize(88, 40);
  for (size_t i = 0; i < px.rgba.size(); i += 4) {
    px.rgba[i] = 242;
    px.rgba[i + 1] = 169;
    px.rgba[i + 2] = 59;
    px.rgba[i + 3] = 255;
  }
  auto picture = plat::Image::FromPixels(px, plat::IMAGE_FILTERED);
  auto texture = std::make_shared<TAppTexture>();
  texture->Img = picture;
  texture->isLoaded = 1;
  auto screen = std::make_shared<TAppScreen>();
  std::vector<TUIButtonPtr> buttons;
  for (int i = 0; i < 200; ++i) {
    auto b = CreateButtonFourImages();
    b->Collider.reset();
    // Twenty columns and ten rows with gaps of 8 pixels. Button 199 sits in column 19, row 9, at
    // 1824, 432, and ends at 1912, 472, inside the surface.
    b->Dim.SetData(static_cast<float>((i % 20) * 96), static_cast<float>((i / 20) * 48), 88, 40);
    for (const auto& layer : b->Image) {
      auto img = std::make_shared<TAppImage>();
      img->Texture = texture;
      img->isSingle = 1;
      // Marked as loaded by hand, since the picture is built in memory and comes from no file.
      img->isLoaded = 1;
      img->w = 88;
      img->h = 40;
      layer->Image = img;
    }
    screen->AddChild(b);
    b->Start();
    buttons.push_back(b);
  }
  // Same work on both sides: the visible layers are the images drawn bare.
  int visible = 0;
  for (const auto& b : buttons)
    for (const auto& layer : b->Image) visible += layer->RGB.a > 0;
  // The bare side draws one image for each of the 200 buttons, so the visible layers must add up
  // to the same number.
  if (visible != 200) {
    state.SkipWithError("unexpected visible layers");
    return;
  }
  // ... and they are on the surface: the last button's middle is honey.
  plat::Cls();
  screen->UpdateScreen();
  screen->DrawScreen();
  std::vector<uint8_t> probe;
  // The last button starts at 19 * 96, 9 * 48; adding half its size, 44 and 20, gives its middle
  // at 1868, 452.
  plat::GrabPixels(19 * 96 + 44, 9 * 48 + 20, 1, 1, probe);
  if (probe.size() != 4 || probe[0] != 242 || probe[1] != 169) {
    state.SkipWithError("the buttons were not drawn");
    return;
  }
  Paired(
      state,
      [&] {
        // Both sides begin by resetting the draw state, so neither inherits colour or blend from
        // the one that ran before it.
        plat::ResetDrawState();
        screen->UpdateScreen();
        screen->DrawScreen();
      },
      [&] {
        plat::ResetDrawState();
        for (const auto& b : buttons) plat::DrawImage(*picture, b->Dim.x, b->Dim.y);
      });
  state.counters["images"] = visible;
  screen->Free();
  plat::CloseGraphics();
}

}  // namespace

// The minimum time of two seconds gives the medians more rounds to draw on.
BENCHMARK(BM_TextBoxOverGlyphQuads)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ButtonsOverImages)->Unit(benchmark::kMillisecond)->MinTime(2);
