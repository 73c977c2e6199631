// One play frame of a 25 x 25 level in four colours (rules, clue lines, covers, tile and clue
// drawing into the headless software surface) beside the bare submission of exactly the quads
// that frame draws (counted on both sides). Needs the built data folder beside the bench folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/assets/Images.h"
#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/display/Mouse.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "game/puzzle/view/VarnelsDisplayers.h"
#include "platform/Graphics.h"

namespace {

std::string DataFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? "DataFolder/" : (exe.parent_path().parent_path() / "DataFolder").string() + "/";
}

struct PuzzleScene {
  TVarnelsLogicPtr logic;
  TVarnelsLevelPtr level;
  std::shared_ptr<TDisplayer_Tiles> tiles;
  std::shared_ptr<TDisplayer_Numbers> numbers;
  bool ok = false;

  PuzzleScene() {
    if (!plat::OpenHeadlessGraphics(1920, 1080)) return;
    logic = NewVarnelsLogic();
    logic->Setup(DataFolder() + "MainGame/");
    logic->SetupData();
    TVarnelsNumberCover_Done::Setup(DataFolder() + "MainGame/VarnelsData/Cross", 0);
    if (logic->RGBS.size() < 28 || !logic->Get_TileImage(1)) return;
    // 25 x 25 in four colours: blocky runs like drawn pictures, a quarter of the cells empty.
    SeedRnd(12345);
    level = std::make_shared<TVarnelsLevel>();
    SetCurrentVarnelsLevel(level);
    const int colours[4] = {0, 8, 11, 22};
    level->InitColors(4);
    for (int L = 0; L < 4; ++L) {
      level->ColorsIndex[static_cast<size_t>(L)] = colours[L] + 1;
      level->Colors[static_cast<size_t>(L)] = GetVarnelsRGB(colours[L]);
    }
    level->SetSettings(1, 1, 25, 25);
    for (int r = 0; r < 25; ++r) {
      int c = 0;
      while (c < 25) {
        const int run = Rand(1, 5), v = Rand(-1, 3);
        for (int k = 0; k < run && c < 25; ++k, ++c)
          if (v >= 0) level->TileAt(v, r, c)->ColorIndex = colours[v];
      }
    }
    level->BuildNumbers();
    level->SetPosition(560, 300);
    logic->SetLevel(level);
    tiles = std::make_shared<TDisplayer_Tiles>();
    numbers = std::make_shared<TDisplayer_Numbers>();
    tiles->SetLevel(level);
    numbers->SetLevel(level);
    tiles->OnPrepare();
    numbers->OnPrepare();
    numbers->RGB.a = numbers->Alpha = 1;
    // A third of the picture revealed (hand), some cells hammered, mistakes on others.
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 25; ++c) {
        if ((r * 7 + c * 3) % 3 == 0) level->CheatResolve(r, c);
        if ((r + c) % 11 == 0) level->TileAt(0, r, c)->isX = 1;
      }
    for (const auto& layer : level->Tile)
      for (const auto& row : layer)
        for (const auto& t : row) {
          t->Covers.erase(std::remove_if(t->Covers.begin(), t->Covers.end(),
                                         [](const auto& cover) { return cover->isSpecialTileCover(); }),
                          t->Covers.end());
        }
    ok = true;
  }
  ~PuzzleScene() {
    tiles.reset();
    numbers.reset();
    SetCurrentVarnelsLogic(nullptr);
    SetCurrentVarnelsLevel(nullptr);
    ResetImagesForTests();
    plat::CloseGraphics();
    plat::SetHeadlessDisplay(nullptr);
  }

  // A drag along row 12 from column 3 to 17, the mouse over column 17.
  void HoldDrag() {
    const TVarnelsTilePtr start = level->TileAt(0, 12, 3), end = level->TileAt(0, 12, 17);
    Mouse::X = start->GetX() + 5;
    Mouse::Y = start->GetY() + 5;
    Mouse::Down1 = Mouse::Hit1 = 1;
    logic->Update();
    Mouse::X = end->GetX() + 5;
    Mouse::Hit1 = 0;
    logic->Update();
  }

  // The surface is not cleared: both sides draw the same pixels over the last frame.
  void Frame() {
    TVarnelsTileCover::UpdateTileCoverA();
    logic->Update();
    tiles->OnUpdate();
    numbers->OnUpdate();
    tiles->Draw();
    numbers->Draw();
  }

  // One quad (or shape) the frame submitted, with the colour, alpha and blend it was drawn with.
  struct Submission {
    const plat::Texture* tex;
    std::vector<plat::Vertex> vertices;
    std::vector<int> indices;
    uint8_t r, g, b;
    float alpha;
    plat::BlendMode blend;
  };
  std::vector<Submission> recorded;

  // Records every submission of one frame (covers, hover and hold rectangles, hold numbers,
  // the tool icon, tiles and clues alike).
  void RecordFrame() {
    recorded.clear();
    plat::SetGeometryRecorder([this](const plat::Texture* tex, const plat::Vertex* v, int nv, const int* idx, int ni) {
      const plat::DrawState& st = plat::GetDrawState();
      recorded.push_back({tex, std::vector<plat::Vertex>(v, v + nv),
                          idx ? std::vector<int>(idx, idx + ni) : std::vector<int>(), st.r, st.g, st.b, st.alpha,
                          st.blend});
    });
    Frame();
    plat::SetGeometryRecorder(nullptr);
  }

  // The recorded quads submitted straight, with nothing of the rules, covers or displayers.
  void BareDraw() {
    for (const Submission& q : recorded) {
      plat::SetColor(q.r, q.g, q.b);
      plat::SetAlpha(q.alpha);
      plat::SetBlend(q.blend);
      plat::DrawGeometry(q.tex, q.vertices.data(), static_cast<int>(q.vertices.size()),
                         q.indices.empty() ? nullptr : q.indices.data(), static_cast<int>(q.indices.size()));
    }
  }

  // The geometry one call of `draw` submits.
  template <class F>
  static plat::DrawCounts Counted(F&& draw) {
    plat::ResetDrawCounts();
    draw();
    return plat::GetDrawCounts();
  }
};

void BM_PuzzleFrameWithDragAndHover(benchmark::State& state) {
  PuzzleScene scene;
  if (!scene.ok) {
    state.SkipWithError("no data folder with the puzzle's images");
    return;
  }
  scene.HoldDrag();
  const plat::DrawCounts per = PuzzleScene::Counted([&] { scene.Frame(); });
  for (auto _ : state) scene.Frame();
  state.counters["held"] = static_cast<double>(scene.logic->HoldedList.size());
  state.counters["quads"] = static_cast<double>(per.submissions);
}
BENCHMARK(BM_PuzzleFrameWithDragAndHover)->Unit(benchmark::kMicrosecond);

void BM_PuzzleFrameWithRevealCovers(benchmark::State& state) {
  PuzzleScene scene;
  if (!scene.ok) {
    state.SkipWithError("no data folder with the puzzle's images");
    return;
  }
  // A revealed row whose fades stay running (no speed), so every frame draws them.
  for (int c = 0; c < 25; ++c) {
    TVarnelsTile& t = *scene.level->TileAt(0, 20, c);
    AddShowOKCover(t, 0);
    static_cast<TVarnelsTileCover_Action&>(*t.Covers.back()).pSpeed = 0;
  }
  for (auto _ : state) scene.Frame();
  state.counters["animating"] = scene.logic->CountSpecialCovers;
}
BENCHMARK(BM_PuzzleFrameWithRevealCovers)->Unit(benchmark::kMicrosecond);

// The rules alone: clue lines of every layer, hover, hold, covers of the current layer.
void BM_PuzzleUpdateOnly(benchmark::State& state) {
  PuzzleScene scene;
  if (!scene.ok) {
    state.SkipWithError("no data folder with the puzzle's images");
    return;
  }
  scene.HoldDrag();
  for (auto _ : state) {
    TVarnelsTileCover::UpdateTileCoverA();
    scene.logic->Update();
  }
}
BENCHMARK(BM_PuzzleUpdateOnly)->Unit(benchmark::kMicrosecond);

// The bare side of BM_PuzzleFrameWithDragAndHover: the same quads, submitted straight.
void BM_BareQuadsOfTheDragFrame(benchmark::State& state) {
  PuzzleScene scene;
  if (!scene.ok) {
    state.SkipWithError("no data folder with the puzzle's images");
    return;
  }
  scene.HoldDrag();
  scene.RecordFrame();
  const plat::DrawCounts frame = PuzzleScene::Counted([&] { scene.Frame(); });
  const plat::DrawCounts bare = PuzzleScene::Counted([&] { scene.BareDraw(); });
  if (!(frame == bare) || scene.logic->HoldedList.size() < 2) {
    state.SkipWithError("the bare side does not draw the frame's quads");
    return;
  }
  for (auto _ : state) scene.BareDraw();
  state.counters["quads"] = static_cast<double>(bare.submissions);
  state.counters["triangles"] = static_cast<double>(bare.triangles);
}
BENCHMARK(BM_BareQuadsOfTheDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
