#include "data/FileSaveStore.h"

#include "data/save/FileDataHelper.h"

namespace Pellam {

std::optional<PlayerModel> FileSaveStore::Load() {
    return FileDataHelper::Load(dataDir, fileName);
}

bool FileSaveStore::Save(const PlayerModel& player, const ErrorHandler& onError) {
    return FileDataHelper::Save(dataDir, fileName, player, onError);
}

void FileSaveStore::Delete() {
    FileDataHelper::Delete(dataDir, fileName);
}

} // namespace Pellam
