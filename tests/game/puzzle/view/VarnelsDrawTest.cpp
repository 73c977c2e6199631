// The puzzle drawn headless into the software surface with the built images: a small level
// with its clues, clicks on a cell's pixels acting on that cell, covers, the cancel corner,
// and clue numbers readable on every palette colour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/assets/Images.h"
#include "engine/core/files/Folders.h"
#include "engine/core/runtime/TestReset.h"
#include "game/puzzle/view/VarnelsDisplayers.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "tests/game/puzzle/VarnelsPlayFixture.h"

namespace {

using Rgb = std::array<int, 3>;

const std::string kData = std::string(TEST_DATA_FOLDER) + "/";

class VarnelsDrawTest : public VarnelsPlayFixture {
 protected:
  std::shared_ptr<TDisplayer_Tiles> tiles;
  std::shared_ptr<TDisplayer_Numbers> numbers;
  const Rgb kClear = {90, 0, 90};

  void SetUp() override {
    VarnelsPlayFixture::SetUp();
    ResetEngineCoreForTests();
    ASSERT_TRUE(plat::FileExists(kData + "MainGame/VarnelsData/Set-0-Tile-0.png")) << "build the data folder first";
    ASSERT_TRUE(plat::OpenHeadlessGraphics(560, 560));
    // The shipped palette and images.
    logic->RGBS.clear();
    logic->TileSize.clear();
    logic->NumberImgSize.clear();
    logic->isLoaded = 0;
    logic->Setup(kData + "MainGame/");
    logic->SetupData();
    TVarnelsNumberCover_Done::Setup(kData + "MainGame/VarnelsData/Cross", 0);
    BaseFolder = kData;
    tiles = std::make_shared<TDisplayer_Tiles>();
    numbers = std::make_shared<TDisplayer_Numbers>();
    tiles->OnSetup();
  }
  void TearDown() override {
    tiles.reset();
    numbers.reset();
    TVarnelsNumberCover_Done::CrossImages = {};
    ResetEngineCoreForTests();
    plat::CloseGraphics();
    plat::SetHeadlessDisplay(nullptr);
    BaseFolder.clear();
    VarnelsPlayFixture::TearDown();
  }

  // A 12 x 12 level in 2 layers (palette 1 red and 3 orange), placed at (150, 130).
  void PlayLevel() {
    layerColors = {0, 2};
    Play({"aabb..aabb..", "a.b.a.b.a.b.", "bbaa..bbaa..", ".a.b.a.b.a.b", "aabb..aabb..", "a.b.a.b.a.b.",
          "bbaa..bbaa..", ".a.b.a.b.a.b", "aabb..aabb..", "a.b.a.b.a.b.", "aaaaaaaaaaab", "bbbbbbbbbbba"});
    level->SetPosition(150, 130);
    tiles->SetLevel(level);
    numbers->SetLevel(level);
    tiles->OnPrepare();
    numbers->OnPrepare();
    numbers->RGB.a = 1;
    numbers->Alpha = 1;
  }

  void DrawFrame() {
    plat::ResetDrawState();
    plat::SetClsColor(kClear[0], kClear[1], kClear[2]);
    plat::Cls();
    tiles->Draw();
    numbers->Draw();
  }
  static Rgb Px(int x, int y) {
    std::vector<uint8_t> px;
    EXPECT_TRUE(plat::GrabPixels(x, y, 1, 1, px));
    if (px.size() != 4) return {-1, -1, -1};
    return {px[0], px[1], px[2]};
  }
  // Pixels of a rectangle that differ from the clear colour / that are nearly white.
  int Count(int x, int y, int w, int h, bool white) {
    std::vector<uint8_t> px;
    EXPECT_TRUE(plat::GrabPixels(x, y, w, h, px));
    int n = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
      const Rgb p = {px[i], px[i + 1], px[i + 2]};
      if (white ? (p[0] > 230 && p[1] > 230 && p[2] > 230) : p != kClear) ++n;
    }
    return n;
  }
  // The centre of a tile's face.
  Rgb Face(int r, int c) {
    const TVarnelsTilePtr t = T(0, r, c);
    return Px(t->GetX() + W() / 2, t->GetY() + W() / 2);
  }
  static bool Near(Rgb a, Rgb b, int tol) {
    return std::abs(a[0] - b[0]) <= tol && std::abs(a[1] - b[1]) <= tol && std::abs(a[2] - b[2]) <= tol;
  }
};

TEST_F(VarnelsDrawTest, SmallLevelDrawsWithItsCluesAndClicksActOnTheCellUnderThem) {
  PlayLevel();
  EXPECT_EQ(W(), 30);
  logic->Update();
  DrawFrame();
  const Rgb hidden = Face(0, 0);
  EXPECT_NE(hidden, kClear);
  for (int r = 0; r < 12; r += 3)
    for (int c = 0; c < 12; c += 5) EXPECT_EQ(Face(r, c), hidden) << r << "," << c;
  // The clues of the current layer stand left of and above the grid, drawn white and outlined.
  for (const auto& line : {level->LeftNumbers[0][0], level->TopNumbers[0][0]}) {
    for (const auto& clue : line->Numbers) {
      const TVarnelsNumberSize s = GetVarnelsNumberSize(-1);
      EXPECT_GT(Count(clue->x - s.w / 2, clue->y - s.h / 2, s.w, s.h, true), 6) << clue->NumIndex;
    }
  }
  const TVarnelsNumber& two = *level->LeftNumbers[0][10]->Numbers[0];  // the run of 11 in row 10
  ASSERT_EQ(two.NumIndex, 11);
  EXPECT_GT(Count(two.x - 10, two.y - 8, 20, 16, true), 10);
  // Nothing is drawn over the play area beyond the grid and its clues.
  EXPECT_EQ(Count(150 + static_cast<int>(level->Width) + 4, 100, 20, 200, false), 0);

  // Clicks on the edge pixels of cells act on those cells only.
  const struct {
    int r, c, dx, dy;  // offset into the tile's pixels
    int tool;
  } clicks[] = {{0, 0, 0, 0, 1}, {0, 1, 0, 15, 1}, {2, 3, 29, 29, 1}, {4, 5, 0, 29, 2}, {10, 5, 15, 0, 1}};
  for (const auto& k : clicks) {
    const TVarnelsTilePtr t = T(0, k.r, k.c);
    std::vector<int> neighbours;
    for (int c : {k.c - 1, k.c + 1}) neighbours.push_back(c >= 0 && c < 12 ? T(0, k.r, c)->isUncovered : -1);
    logic->CurrHand = k.tool;
    MoveTo(t->GetX() + k.dx, t->GetY() + k.dy);
    Press();
    Frame();
    ReleaseAll();
    Frame();
    EXPECT_EQ(T(0, k.r, k.c)->isUncovered, 1) << k.r << "," << k.c;
    EXPECT_EQ(T(0, k.r, k.c)->isX, 0) << k.r << "," << k.c;
    std::vector<int> after;
    for (int c : {k.c - 1, k.c + 1}) after.push_back(c >= 0 && c < 12 ? T(0, k.r, c)->isUncovered : -1);
    EXPECT_EQ(after, neighbours) << k.r << "," << k.c;
  SettleCovers();
  }
  DrawFrame();
  // Revealed cells of layer a show the tile tinted red; the hammered empty cell a white dot.
  const Rgb red = Face(0, 0);
  EXPECT_GT(red[0], 150);
  EXPECT_LT(red[1], 60);
  EXPECT_EQ(Face(0, 1), red);
  const Rgb dot = Face(4, 5);  // an empty cell: the white dot on its background
  EXPECT_TRUE(Near(dot, {255, 255, 255}, 3));
  EXPECT_NE(Face(4, 4), dot);
  EXPECT_EQ(Face(2, 3), red);
  EXPECT_EQ(Face(10, 5), red);
  EXPECT_EQ(level->Mistakes, 0);

  // A cell revealed in its colour stays so when the other layer is shown.
  logic->SetCurrColorByIndex(1);
  logic->Update();
  DrawFrame();
  EXPECT_EQ(Face(0, 0), red);
  EXPECT_EQ(Face(0, 2), hidden);
}

TEST_F(VarnelsDrawTest, HoldCoversDragCornerToolIconAndDoneCross) {
  PlayLevel();
  const TVarnelsTilePtr t = T(0, 3, 1);
  // Hover: the hand's dot icon in the layer's colour in the tile's lower right.
  MoveTo(t->GetX() + 10, t->GetY() + 10);
  Frame();
  DrawFrame();
  const Rgb icon = Px(t->GetX() + 22, t->GetY() + 22);
  EXPECT_GT(icon[0], 150);
  EXPECT_LT(icon[1], 60);
  // A hand hold: a frame of the layer's colour and white order numbers; the cancel corner.
  const int corner = static_cast<int>(level->CurrX) - 68 + 32;
  EXPECT_EQ(Px(corner, static_cast<int>(level->CurrY) - 68 + 32), kClear);
  Press();
  Frame();
  MoveTo(T(0, 3, 4)->GetX() + 10, t->GetY() + 10);
  Frame();
  DrawFrame();
  ASSERT_EQ(logic->HoldedList.size(), 4u);
  const Rgb frame = Px(t->GetX() + 10, t->GetY() + 1);
  EXPECT_GT(frame[0], 150);
  EXPECT_LT(frame[1], 60);
  EXPECT_GT(Count(t->GetX() + 5, t->GetY() + 5, 20, 20, true), 8);  // the white "1"
  EXPECT_NE(Px(corner, static_cast<int>(level->CurrY) - 68 + 32), kClear);
  // The hammer: no frame, red numbers.
  logic->CurrHand = VarnelsHammer;
  DrawFrame();
  EXPECT_FALSE(Near(Px(t->GetX() + 10, t->GetY() + 1), frame, 10));
  EXPECT_EQ(Count(t->GetX() + 5, t->GetY() + 5, 20, 20, true), 0);
  // Released in the corner: cancelled, the corner image goes away.
  const size_t hidden = logic->GetAllUncoveredTiles().size();
  MoveTo(corner, corner);
  ReleaseAll();
  Frame();
  DrawFrame();
  EXPECT_EQ(Px(corner, static_cast<int>(level->CurrY) - 68 + 32), kClear);
  EXPECT_EQ(logic->GetAllUncoveredTiles().size(), hidden);
  EXPECT_EQ(level->Mistakes, 0);

  // A done two-digit clue gets the wide red cross.
  TVarnelsNumber& eleven = *level->LeftNumbers[0][10]->Numbers[0];
  for (int c = 0; c < 12; ++c) T(0, 10, c)->isUncovered = 1;
  DrawFrame();
  const TVarnelsNumberSize s = GetVarnelsNumberSize(-1);
  std::vector<uint8_t> px;
  ASSERT_TRUE(plat::GrabPixels(eleven.x - s.w / 2, eleven.y - s.h / 2, s.w, s.h, px));
  int reds = 0, leftReds = 0;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * s.w + x) * 4];
      if (p[0] > 200 && p[1] < 80 && p[2] < 80) {
        ++reds;
        if (x < 3) ++leftReds;
      }
    }
  EXPECT_GT(reds, 10);
  EXPECT_GT(leftReds, 0);  // wide enough for two digits
}

TEST_F(VarnelsDrawTest, AssetTablesComeFromTheSetsOnDisk) {
  // Two tile sets (the second with its gloss cover), one set of everything else; the lower-case
  // probe "-x-0.png" finds the X images.
  EXPECT_EQ(logic->TileSetsCounter, 2);
  EXPECT_EQ(logic->XSetsCounter, 1);
  EXPECT_EQ(logic->DotSetsCounter, 1);
  EXPECT_EQ(logic->EmptySetsCounter, 1);
  EXPECT_EQ(logic->NumberSetsCounter, 1);
  EXPECT_EQ(logic->Path, kData + "MainGame/VarnelsData/");
  for (int z = 0; z < TileSizesCount; ++z) {
    EXPECT_EQ(logic->TileSize[static_cast<size_t>(z)], VarnelsTileSizes[z]);
    for (const auto* table : {&logic->TileImg, &logic->XImg, &logic->DotImg, &logic->DotBackImg, &logic->EmptyImg})
      EXPECT_TRUE((*table)[0][static_cast<size_t>(z)]) << z;
    EXPECT_FALSE(logic->TileImgCover[0][static_cast<size_t>(z)]);
    EXPECT_TRUE(logic->TileImgCover[1][static_cast<size_t>(z)]);
    EXPECT_EQ(AppImageWidth(logic->Get_XImage(z)), VarnelsTileSizes[z]);
  }
  for (int y = 0; y < NumberSizesCount; ++y) {
    EXPECT_EQ(logic->NumberImgSize[static_cast<size_t>(y)].w, VarnelsNumberSizes[y].w);
    for (int dark = 0; dark < 2; ++dark) {
      for (int n = 0; n <= MaxClueNumber; ++n) {
        const TAppImagePtr image = logic->Get_NumberImage(dark, n, y);
        ASSERT_TRUE(image) << dark << " " << y << " " << n;
        EXPECT_EQ(image->GetHandleX(), VarnelsNumberSizes[y].w / 2);  // centred
      }
      EXPECT_FALSE(logic->Get_NumberImage(dark, MaxClueNumber + 1, y));
    }
    EXPECT_TRUE(TVarnelsNumberCover_Done::CrossImages[static_cast<size_t>(y)][1]);
  }
  EXPECT_TRUE(tiles->NoImage);
  EXPECT_TRUE(TDisplayer_Tiles::MouseToolIcons[1][6]);
  // The tile-set keys reach the second set only; tiles take its images.
  PlayLevel();
  logic->SetCurrTileSet(3);
  EXPECT_EQ(logic->CurrTileSet, 0);
  logic->SetCurrTileSet(1);
  EXPECT_EQ(T(0, 0, 0)->ImageTile, logic->TileImg[1][1]);
  EXPECT_EQ(T(0, 0, 0)->ImageTileCover, logic->TileImgCover[1][1]);
  EXPECT_EQ(T(0, 0, 2)->ImageTile, nullptr);  // not of this layer
  DrawFrame();

  // A folder with a set that lacks sizes: warnings, null images, and drawing goes on.
  const std::string broken = ::testing::TempDir() + "varnels_broken/";
  ASSERT_TRUE(plat::CreateFolders(broken + "VarnelsData"));
  std::string bytes;
  ASSERT_TRUE(plat::LoadBytes(kData + "MainGame/VarnelsData/Set-0-Tile-2.png", bytes));
  ASSERT_TRUE(plat::SaveBytesAtomic(broken + "VarnelsData/Set-0-Tile-0.png", bytes));
  ASSERT_TRUE(plat::SaveBytesAtomic(broken + "VarnelsData/Set-2-Tile-0.png", "not a picture"));
  ASSERT_TRUE(plat::LoadBytes(kData + "MainGame/VarnelsData/RGBS.txt", bytes));
  ASSERT_TRUE(plat::SaveBytesAtomic(broken + "VarnelsData/RGBS.txt", bytes));
  ResetReportsForTests();
  auto other = std::make_shared<TVarnelsLogic>();
  other->Setup(broken);
  other->SetupData();
  EXPECT_EQ(other->TileSetsCounter, 3);
  EXPECT_EQ(other->XSetsCounter, 0);
  EXPECT_TRUE(other->TileImg[0][0]);
  EXPECT_FALSE(other->TileImg[0][1]);
  EXPECT_FALSE(other->TileImg[1][0]);
  EXPECT_FALSE(other->TileImg[2][0]);
  EXPECT_GT(ReportWarningCount(), 0);
  EXPECT_EQ(other->TileSize[0], 36);  // the width of the image found
  EXPECT_EQ(other->TileSize[1], VarnelsTileSizes[1]);
  SetCurrentVarnelsLogic(other);
  other->SetLevel(level);
  other->SetCurrTileSet(1);
  EXPECT_EQ(T(0, 0, 0)->ImageTile, nullptr);
  DrawFrame();
  SetCurrentVarnelsLogic(logic);
}

TEST_F(VarnelsDrawTest, ClueNumbersReadOnEveryPaletteColour) {
  ASSERT_EQ(logic->RGBS.size(), 28u);
  // Luminance of sRGB 0-255.
  auto lum = [](double r, double g, double b) {
    auto lin = [](double v) {
      v /= 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
  };
  auto contrast = [](double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); };
  for (const TRGBPtr& colour : logic->RGBS) {
    const int dark = IsDarkColor(colour);
    for (int y = 0; y < NumberSizesCount; ++y) {
      for (int n : {1, 8, 10, 25}) {
        const std::string name = std::string(dark ? "Dark_Set-0" : "Set-0") + "-Num-" + std::to_string(y) + "-" +
                                 std::to_string(n) + ".png";
        std::string bytes;
        ASSERT_TRUE(plat::LoadBytes(kData + "MainGame/VarnelsData/" + name, bytes)) << name;
        plat::Pixels img;
        ASSERT_TRUE(plat::DecodeImage(bytes, img));
        ASSERT_EQ(img.width, VarnelsNumberSizes[y].w) << name;
        ASSERT_EQ(img.height, VarnelsNumberSizes[y].h) << name;
        // Composite over the layer colour. Beside every edge of the digit's white core there
        // must be a dark band: the core against the darkest pixel within 2 pixels of each edge.
        auto over = [&](int x, int yy) {
          const uint8_t* p = img.At(x, yy);
          const double a = p[3] / 255.0;
          return lum(p[0] * a + colour->r * (1 - a), p[1] * a + colour->g * (1 - a), p[2] * a + colour->b * (1 - a));
        };
        auto isFill = [&](int x, int yy) {
          if (x < 0 || yy < 0 || x >= img.width || yy >= img.height) return false;
          const uint8_t* p = img.At(x, yy);
          return p[3] > 240 && p[0] > 240;
        };
        double core = 0, ring = 0;
        int cores = 0, rings = 0, edgeInk = 0;
        for (int yy = 0; yy < img.height; ++yy)
          for (int x = 0; x < img.width; ++x) {
            if (!isFill(x, yy)) continue;
            if (x == 0 || x == img.width - 1) ++edgeInk;
            core += over(x, yy);
            ++cores;
            if (isFill(x - 1, yy) && isFill(x + 1, yy) && isFill(x, yy - 1) && isFill(x, yy + 1)) continue;
            double darkest = 1.0;
            for (int dy = -2; dy <= 2; ++dy)
              for (int dx = -2; dx <= 2; ++dx) {
                const int qx = x + dx, qy = yy + dy;
                if (qx < 0 || qy < 0 || qx >= img.width || qy >= img.height || isFill(qx, qy)) continue;
                darkest = std::min(darkest, over(qx, qy));
              }
            ring += darkest;
            ++rings;
          }
        ASSERT_GT(cores, 3) << name;
        ASSERT_GT(rings, 0) << name;
        EXPECT_EQ(edgeInk, 0) << name << ": the digits fit the width";
        EXPECT_GE(contrast(core / cores, ring / rings), 3.0) << name << " on " << colour->ToString();
      }
    }
  }
}

}  // namespace
