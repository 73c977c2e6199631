// The particle image table.
#include "engine/presentation/particles/ParticleImages.h"

#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/TextFiles.h"
#include "platform/Files.h"

std::vector<TAppImagePtr> ParticleImageTable;

namespace {

// Lines of the list beyond this are damaged data, not images.
constexpr size_t kMaxParticleImages = 4096;

}  // namespace

void LoadParticlesList() {
  const std::string path = AppDataFolder + "ParticlesList.txt";
  if (!plat::FileExists(path)) {
    ReportFileReadError(path, "");
    return;
  }
  std::vector<TAppImagePtr> table;
  for (const std::string& raw : LoadTextLines(path)) {
    if (table.size() >= kMaxParticleImages) {
      ReportWarning("'" + path + "' names more than " + std::to_string(kMaxParticleImages) + " images: rest left out!");
      break;
    }
    // Trailing blanks and the carriage returns of a Windows file are not part of the name.
    std::string line = raw;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
    // A line naming no image keeps its place (later indexes stay) and draws nothing.
    const std::string url = AppDataFolder + line;
    if (line.empty() || !plat::FileExists(url)) {
      if (!line.empty()) ReportFileReadError(url, "");
      table.push_back(nullptr);
      continue;
    }
    TAppImagePtr image = LoadAppImage(url, 6, 0, 1, 1);
    MidHandleAppImage(image);
    table.push_back(std::move(image));
  }
  ParticleImageTable = std::move(table);
}

int ParticleImageIndex(const TAppImagePtr& image) {
  for (size_t i = 0; i < ParticleImageTable.size(); ++i)
    if (ParticleImageTable[i] == image) return static_cast<int>(i);
  return 0;
}

TAppImagePtr ParticleImageAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= ParticleImageTable.size()) return nullptr;
  return ParticleImageTable[static_cast<size_t>(index)];
}

void ResetParticleImagesForTests() { ParticleImageTable.clear(); }
