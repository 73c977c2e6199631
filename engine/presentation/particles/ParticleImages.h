// The engine-wide particle images from "ParticlesList.txt"; emitter entries name them by index.
#pragma once
#include <string>
#include <vector>

#include "engine/core/assets/Images.h"

// One image per line of the list, in file order.
extern std::vector<TAppImagePtr> ParticleImageTable;

// Reads AppDataFolder + "ParticlesList.txt": every line names an image under AppDataFolder,
// loaded at once and handled at its centre. A missing file is reported and the table stays.
void LoadParticlesList();
// The image's index in the table; 0 when absent.
int ParticleImageIndex(const TAppImagePtr& image);
// The image at the index; null outside the table.
TAppImagePtr ParticleImageAt(int index);

// Empties the table (tests).
void ResetParticleImagesForTests();
