#pragma once
/// FileSaveStore: the save file `<dataDir>/<fileName>.gd` as the data service's store. It holds an
/// advisory lock on the data folder from its first use on; while another game holds it, the record is
/// still read but nothing is written. A file that cannot be read, or a damaged one whose copy could not
/// be kept, is never written over: saving is off for the run (SavingOff says why).
/// With SaveWriting::Background, Save encodes the record on the caller's thread and leaves the file
/// write to a SaveWriter thread: Save then answers whether the record was handed over, and a write
/// that fails afterwards reaches the onError of the latest Save at Flush (or is retried by the next
/// Save). Load, Delete and the destructor wait for the writes first.

#include "data/ISaveStore.h"
#include "data/save/FileDataHelper.h"
#include "data/save/SaveWriter.h"
#include "io/DirLock.h"

#include <memory>
#include <string>

namespace Pellam {

enum class SaveWriting { OnCaller, Background };

class FileSaveStore final : public ISaveStore {
public:
    FileSaveStore(std::string dataDir, std::string fileName,
                  FileDataHelper::WriteFile write = FileDataHelper::RealWrite(),
                  SaveWriting writing = SaveWriting::OnCaller)
        : dataDir(std::move(dataDir)), fileName(std::move(fileName)), write(std::move(write)) {
        if (writing == SaveWriting::Background) writer = std::make_unique<SaveWriter>();
    }

    std::optional<PlayerModel> Load() override;
    bool Save(const PlayerModel& player, const ErrorHandler& onError) override;
    void Delete() override;
    std::string SavingOff() const override { return off; }
    void Flush() override;

private:
    void Lock();
    void TurnSavingOff(const std::string& why);

    std::string dataDir;
    std::string fileName;
    FileDataHelper::WriteFile write;
    std::unique_ptr<tf::files::DirLock> lock;
    std::string off;
    ErrorHandler latestOnError;
    std::unique_ptr<SaveWriter> writer; // last: it finishes its writes before the rest goes
};

} // namespace Pellam
