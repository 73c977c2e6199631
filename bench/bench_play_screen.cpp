// The busiest play frame: the real play screen from the shipped data (panels, backdrops, clue
// backs, labels) with a 25 x 25 four-colour level, a drag held across a row, two flying hints
// and their sparks on the particle emitter, updated and drawn into the headless software
// surface; beside it the bare submission of exactly the geometry that frame drew (counted on
// both sides). Needs the built data folder beside the bench folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/base/Maths.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/GameScreens.h"
#include "game/flow/Profile.h"
#include "game/flow/ProfileStore.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/screens/MainGame.h"
#include "game/startup/Startup.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/System.h"

namespace {

// Climbs two levels from the executable: /out/bench/prog gives /out/DataFolder. If the link cannot
// be resolved, the error code is set instead of an exception thrown, and the relative name is
// returned.
std::string DataFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? "DataFolder" : (exe.parent_path().parent_path() / "DataFolder").string();
}

// Starts the real game headless and brings it to a held drag on the play screen. Each early return
// leaves ok false, which the benchmarks must test before using game.
struct PlayScene {
  TMainGame* game = nullptr;
  bool ok = false;
  std::string root;

  PlayScene() {
    // A writable array, since mkdtemp replaces the X's in place.
    char tmpl[] = "/tmp/bench-play-XXXXXX";
    root = ::mkdtemp(tmpl);
    // The working folder and XDG_DATA_HOME both move to the new temporary folder before any game
    // code runs, so what the game saves there stays apart from the user's own data.
    if (::chdir(root.c_str()) != 0) return;
    ::setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    // Makes the data reachable under its relative name from the new working folder.
    if (::symlink(DataFolder().c_str(), "DataFolder") != 0) {
      std::fprintf(stderr, "No data folder at %s.\n", DataFolder().c_str());
      return;
    }
    plat::SetEndHandler([](int) { std::abort(); });
    // Static because only its address is handed over, and it must outlive this constructor.
    static plat::HeadlessDisplay display{1920, 1080, false};
    plat::SetHeadlessDisplay(&display);
    PrepareGameProgram();
    // Start-up is spread over many frames, so frames are run until the title is current. The limit
    // of 3000 turns a failed start into an error instead of an endless loop.
    for (int frame = 0; frame < 3000 && GetCurrScreen() != TitleScreen; ++frame) MainLoop::RunFrame();
    // A borrowed pointer: MainGameScreen keeps the ownership. The cast gives null if the screen is
    // missing or of another type.
    game = dynamic_cast<TMainGame*>(MainGameScreen.get());
    if (GetCurrScreen() != TitleScreen || !game) {
      std::fprintf(stderr, "The title did not come up.\n");
      return;
    }
    auto profile = std::make_shared<TProfile>();
    profile->Name = "BENCH";
    // Replaces the whole list, so the run does not depend on saved profiles.
    ProfilesList = {profile};
    CurrentProfile = profile;
    // 25 x 25 in four colours: blocky runs like drawn pictures, a quarter of the cells empty.
    SeedRnd(12345);
    auto level = std::make_shared<TVarnelsLevel>();
    SetCurrentVarnelsLevel(level);
    const int colours[4] = {0, 8, 11, 22};
    level->InitColors(4);
    for (int L = 0; L < 4; ++L) {
      // ColorsIndex holds the palette index plus one, while a tile's ColorIndex below holds it
      // unshifted: palette entry 8 is 9 here and 8 in the tile.
      level->ColorsIndex[static_cast<size_t>(L)] = colours[L] + 1;
      level->Colors[static_cast<size_t>(L)] = GetVarnelsRGB(colours[L]);
    }
    level->SetSettings(1, 1, 25, 25);
    for (int r = 0; r < 25; ++r) {
      int c = 0;
      while (c < 25) {
        // One value serves the whole run: -1 leaves its cells empty, and 0 to 3 picks both layer
        // and colour. The row's end cuts a run short, so a run of 5 from column 23 fills only
        // columns 23 and 24.
        const int run = Rand(1, 5), v = Rand(-1, 3);
        for (int k = 0; k < run && c < 25; ++k, ++c)
          if (v >= 0) level->TileAt(v, r, c)->ColorIndex = colours[v];
      }
    }
    level->BuildNumbers();
    level->SetPosition(560, 300);
    level->Hints = 1000000;
    SetPlayScreenLevel(level);
    ChangeScreen(MainGameScreen);
    // Both conditions are needed: the screen must have become current and the game must have
    // reached its playing state.
    for (int frame = 0; frame < 3000 && !(GetCurrScreen() == MainGameScreen && game->State == PLAY_GAME); ++frame)
      MainLoop::RunFrame();
    if (game->State != PLAY_GAME) {
      std::fprintf(stderr, "The play did not start.\n");
      return;
    }
    // A drag along row 12 from column 3 to 17, held.
    const TVarnelsTilePtr start = level->TileAt(0, 12, 3), end = level->TileAt(0, 12, 17);
    Mouse::X = start->GetX() + 5;
    Mouse::Y = start->GetY() + 5;
    // The first update sees a fresh press on the start tile. Hit1 is then cleared while Down1
    // stays 1, so the updates after the move see a button still held, not a new press.
    Mouse::Down1 = Mouse::Hit1 = 1;
    game->Logic->Update();
    Mouse::X = end->GetX() + 5;
    Mouse::Hit1 = 0;
    game->Logic->Update();
    game->Logic->Update();
    // Columns 3 to 17 inclusive make 17 - 3 + 1 = 15 tiles. Any other number means the drag did
    // not take, and the scene stays unusable.
    ok = game->Logic->HoldedList.size() == 15;
    if (!ok)
      std::fprintf(stderr, "The drag holds %zu tiles (held %d, over %d, wait %d, covers %d, state %d).\n",
                   game->Logic->HoldedList.size(), game->Logic->isHolded, game->Logic->Over ? 1 : 0,
                   game->Logic->WaitForRelease, game->Logic->CountSpecialCovers, game->State);
  }
  ~PlayScene() {
    plat::DeleteFolder(root);
  }

  // Two hints in flight; play goes on under them, so the drag stays live.
  void KeepHintsFlying() {
    while (game->HintDisplayer->FlyingHints.size() < 2) {
      // Asked for again on each pass, so the choice is made from the current tiles. The empty test
      // also keeps the upper bound of Rand from becoming -1.
      const auto tiles = game->Logic->GetAllUncoveredTiles();
      if (tiles.empty()) return;
      AddFlyingHint(tiles[static_cast<size_t>(Rand(0, static_cast<int>(tiles.size()) - 1))], 90, 0);
    }
    game->SetGameState(PLAY_GAME);
  }

  // One frame of the screen without the flip and the pacing; the surface is not cleared, so
  // both sides draw over the last frame.
  void Frame() {
    KeepHintsFlying();
    // Set again each frame, so the drag counts as held whatever the last frame left here.
    Mouse::Down1 = 1;
    game->UpdateScreen();
    game->DrawScreen();
  }

  // One geometry call with the draw state it was made under. Vertices and indices are copied, but
  // the texture is only pointed to, so it must stay alive until the last replay.
  struct Submission {
    const plat::Texture* tex;
    std::vector<plat::Vertex> vertices;
    std::vector<int> indices;
    uint8_t r, g, b;
    float alpha;
    plat::BlendMode blend;
  };
  std::vector<Submission> recorded;
  struct Batch {
    size_t before;  // geometry submissions made before it, to keep the order
    const plat::Texture* tex;
    std::vector<plat::ColorVertex> vertices;
    plat::BlendMode blend;
  };
  std::vector<Batch> batches;

  // Captures a single live frame through the two recorders, then removes them so that later frames
  // are neither recorded nor slowed.
  void RecordFrame() {
    recorded.clear();
    batches.clear();
    plat::SetColorQuadsRecorder([this](const plat::Texture* tex, const plat::ColorVertex* v, int n) {
      // There are four vertices per quad. The present length of recorded marks where the batch
      // belongs among the geometry calls.
      batches.push_back({recorded.size(), tex, std::vector<plat::ColorVertex>(v, v + 4 * n), plat::GetDrawState().blend});
    });
    plat::SetGeometryRecorder([this](const plat::Texture* tex, const plat::Vertex* v, int nv, const int* idx, int ni) {
      const plat::DrawState& st = plat::GetDrawState();
      recorded.push_back({tex, std::vector<plat::Vertex>(v, v + nv),
                          idx ? std::vector<int>(idx, idx + ni) : std::vector<int>(), st.r, st.g, st.b, st.alpha,
                          st.blend});
    });
    Frame();
    plat::SetGeometryRecorder(nullptr);
    plat::SetColorQuadsRecorder(nullptr);
  }

  // Particle batches included, in their place among the other submissions.
  void BareDraw() {
    size_t next = 0;
    auto batchesUpTo = [&](size_t done) {
      for (; next < batches.size() && batches[next].before <= done; ++next) {
        plat::SetBlend(batches[next].blend);
        plat::DrawColorQuads(batches[next].tex, batches[next].vertices.data(),
                             static_cast<int>(batches[next].vertices.size() / 4));
      }
    };
    size_t done = 0;
    for (const Submission& q : recorded) {
      batchesUpTo(done++);
      plat::SetColor(q.r, q.g, q.b);
      plat::SetAlpha(q.alpha);
      plat::SetBlend(q.blend);
      // An empty index list stands for a call recorded without indices, so it goes back as null.
      plat::DrawGeometry(q.tex, q.vertices.data(), static_cast<int>(q.vertices.size()),
                         q.indices.empty() ? nullptr : q.indices.data(), static_cast<int>(q.indices.size()));
    }
    // Draws the batches recorded after the last submission, which the loop never reaches.
    batchesUpTo(done);
  }
  size_t BatchQuads() const {
    size_t n = 0;
    for (const Batch& b : batches) n += b.vertices.size() / 4;
    return n;
  }

  template <class F>
  static plat::DrawCounts Counted(F&& draw) {
    // The counts are global, so they are cleared first to cover just this one call.
    plat::ResetDrawCounts();
    draw();
    return plat::GetDrawCounts();
  }
};

PlayScene& Scene() {
  // Built on first use and shared, so the second benchmark carries on with the same game, and a
  // failed set-up makes both skip. Its destructor runs at program exit.
  static PlayScene scene;
  return scene;
}

void BM_PlayScreenBusiestFrame(benchmark::State& state) {
  PlayScene& scene = Scene();
  if (!scene.ok) {
    state.SkipWithError("no play screen (build the data folder first)");
    return;
  }
  // Let the sparks build up to their steady number first.
  for (int i = 0; i < 120; ++i) scene.Frame();
  // Counted on one extra frame, outside the timed loop.
  const plat::DrawCounts per = PlayScene::Counted([&] { scene.Frame(); });
  for (auto _ : state) scene.Frame();
  state.counters["submissions"] = static_cast<double>(per.submissions);
  // Read after the timing, so it shows whether the drag lasted through the run.
  state.counters["held"] = static_cast<double>(scene.game->Logic->HoldedList.size());
  state.counters["hints"] = static_cast<double>(scene.game->HintDisplayer->FlyingHints.size());
}
BENCHMARK(BM_PlayScreenBusiestFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayScreenBareDrawingOfTheSameFrame(benchmark::State& state) {
  PlayScene& scene = Scene();
  if (!scene.ok) {
    state.SkipWithError("no play screen (build the data folder first)");
    return;
  }
  // Repeated here because this benchmark can also be run alone.
  for (int i = 0; i < 120; ++i) scene.Frame();
  scene.RecordFrame();
  const plat::DrawCounts frame = PlayScene::Counted([&] { scene.Frame(); });
  const plat::DrawCounts bare = PlayScene::Counted([&] { scene.BareDraw(); });
  // The replay must match the recording exactly. The live frame counted is a later one, with
  // sparks and hints moved on, so it may differ by a tenth: 200 submissions there accept 180 to
  // 220 here.
  if (bare.submissions != scene.recorded.size() ||
      bare.submissions < frame.submissions * 9 / 10 || bare.submissions > frame.submissions * 11 / 10) {
    state.SkipWithError("the bare side does not submit what the frame submits");
    return;
  }
  for (auto _ : state) scene.BareDraw();
  state.counters["submissions"] = static_cast<double>(bare.submissions);
  // Reported apart, because the submission count is checked against the geometry calls alone.
  state.counters["particle_quads"] = static_cast<double>(scene.BatchQuads());
}
BENCHMARK(BM_PlayScreenBareDrawingOfTheSameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
