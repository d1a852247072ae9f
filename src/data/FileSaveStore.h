#pragma once
/// FileSaveStore: the save file `<dataDir>/<fileName>.gd` as the data service's store. It holds an
/// advisory lock on the data folder from its first use on; while another game holds it, the record is
/// still read but nothing is written. A file that cannot be read, or a damaged one whose copy could not
/// be kept, is never written over: saving is off for the run (SavingOff says why).

#include "data/ISaveStore.h"
#include "data/save/FileDataHelper.h"
#include "io/DirLock.h"

#include <memory>
#include <string>

namespace Pellam {

class FileSaveStore final : public ISaveStore {
public:
    FileSaveStore(std::string dataDir, std::string fileName,
                  FileDataHelper::WriteFile write = FileDataHelper::RealWrite())
        : dataDir(std::move(dataDir)), fileName(std::move(fileName)), write(std::move(write)) {}

    std::optional<PlayerModel> Load() override;
    bool Save(const PlayerModel& player, const ErrorHandler& onError) override;
    void Delete() override;
    std::string SavingOff() const override { return off; }

private:
    void Lock();
    void TurnSavingOff(const std::string& why);

    std::string dataDir;
    std::string fileName;
    FileDataHelper::WriteFile write;
    std::unique_ptr<tf::files::DirLock> lock;
    std::string off;
};

} // namespace Pellam
