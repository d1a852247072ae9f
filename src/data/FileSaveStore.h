#pragma once
/// FileSaveStore: the save file `<dataDir>/<fileName>.gd` as the data service's store.

#include "data/ISaveStore.h"

#include <string>

namespace Pellam {

class FileSaveStore final : public ISaveStore {
public:
    FileSaveStore(std::string dataDir, std::string fileName)
        : dataDir(std::move(dataDir)), fileName(std::move(fileName)) {}

    std::optional<PlayerModel> Load() override;
    bool Save(const PlayerModel& player, const ErrorHandler& onError) override;
    void Delete() override;

private:
    std::string dataDir;
    std::string fileName;
};

} // namespace Pellam
