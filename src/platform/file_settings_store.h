// FileSettingsStore: the settings store kept in one human-readable file (see
// settings_file.h). Every access sees the file as it is now: a read parses it again
// unless the file is the one it parsed last, unchanged (the start reads some thirty
// values, and each open, read and parse cost more than the stat); every write replaces
// it atomically, so a crash or a full disk leaves either the old or the new file. A batch
// reads the file once and writes it once, at its end: each write costs a flush to the
// disk, and saving a map's state is a dozen writes.
#pragma once

#include <sys/stat.h>

#include <mutex>
#include <string>

#include "platform/settings_file.h"
#include "platform/settings_store.h"

inline constexpr char kSettingsFileName[] = "settings.conf";
// Thousands of maps' values take a few megabytes; a larger file is not read (and so
// never replaced).
inline constexpr uint32_t kMaxSettingsFileBytes = 16u << 20;

class FileSettingsStore : public SettingsStore {
 public:
  // `folder` empty: the folder of ConfigFolder(), looked up at every access.
  explicit FileSettingsStore(std::string folder = std::string()) : folder_(std::move(folder)) {}

  bool Read(std::u16string_view key, std::u16string_view name, SettingValue* out) override;
  bool Write(std::u16string_view key, std::u16string_view name, const SettingValue& value) override;
  void BeginBatch() override;
  bool EndBatch() override;
  std::string TakeWriteFailure() override;

  // The file used by the next access; empty when there is no folder.
  std::string FilePath() const;

 private:
  // Reads the file; creates the folder and the file with the key when there is no file
  // yet. False when neither works.
  bool OpenKey(const std::string& path, std::u16string_view key, SettingsFile* file);
  // Writes the file; a failure is kept for TakeWriteFailure.
  bool Save(const std::string& path, const SettingsFile& file);
  // The next read parses the file again (called before this store replaces it).
  void ForgetLastRead();
  // Inside a batch: the batch's copy of the file, opened on first use; else null.
  SettingsFile* BatchFile(std::u16string_view key);

  std::string folder_;
  int batchDepth_ = 0;
  bool batchOpened_ = false, batchOpenFailed_ = false, batchDirty_ = false;
  std::string batchPath_;
  SettingsFile batch_;
  std::string writeFailure_;

  // The file as the last read outside a batch parsed it, with its stat from before that
  // read: a later stat that differs means it changed since. Reads may come from more
  // than one thread.
  std::mutex lastReadMutex_;
  bool lastReadKept_ = false;
  std::string lastReadPath_;
  struct stat lastReadStat_ {};
  SettingsFile lastRead_;
};
