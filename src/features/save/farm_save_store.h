#pragma once
// The save file on disk: reads it with recovery from the backup, writes snapshots through a verified
// temporary file while keeping the previous good file as the backup, keeps damaged and replaced files
// as archive copies, refuses to save while the file on disk cannot be trusted, and runs autosaves on
// one background writer thread with a single queued request.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/json.h"
#include "core/signal.h"
#include "features/save/save_file_form.h"
#include "features/save/save_file_system.h"
#include "features/save/save_validator.h"

namespace brotelia {

// The current Unix time in whole seconds (names the archive copies).
using UnixSecondsSource = std::function<std::int64_t()>;
// Starts a thread running the given work; throws std::system_error when no thread can start.
using WriterThreadStarter = std::function<std::thread(std::function<void()>)>;

class FarmSaveStore {
 public:
  static constexpr std::size_t MAX_BYTES = SaveFileForm::MAX_BYTES;
  static constexpr double AUTOSAVE_SECONDS = 10.0;
  static constexpr double AUTOSAVE_DEBOUNCE = 1.5;

  // The result of `read_save`: "ok", "recovered", "missing" or "error".
  struct LoadResult {
    std::string status;
    Json data = Json::object();  // the snapshot as read; empty unless "ok" or "recovered"
    std::string message;
  };
  // The read of one file: "ok", "missing", "io", "invalid" or "incompatible".
  struct FileRead {
    std::string status;
    Json data = Json::object();
    std::string message;
  };
  // The size and hash of a file's bytes, known when they were last written or read and found good.
  struct Fingerprint {
    bool known = false;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    static Fingerprint of(std::string_view text);
    bool matches(std::string_view text) const;
  };
  // What the writer thread hands back when it ends.
  struct WriteResult {
    bool success = false;
    std::string last_error;
    bool is_protected = false;
    int writes_completed = 0;
    Fingerprint primary;  // the primary file as the thread left it
  };

  struct Environment {
    std::shared_ptr<SaveFileSystem> files;  // the disk when null
    UnixSecondsSource unix_seconds;         // the system clock when empty
    WriterThreadStarter start_thread;       // a low-priority std::thread when empty
  };

  // "saves/farm_v1.json" in the per-user data folder.
  static std::string default_path();
  // The translated "new farm" status text, with the autosave interval filled in.
  static std::string fresh_message();

  // The validator (the save codec) must outlive the store and is only used on the calling thread.
  explicit FarmSaveStore(SaveValidator& validator, std::string path = default_path(),
                         Environment environment = {});
  ~FarmSaveStore();
  FarmSaveStore(const FarmSaveStore&) = delete;
  FarmSaveStore& operator=(const FarmSaveStore&) = delete;

  LoadResult read_save();
  bool write_save(const Json& data, bool explicit_new_game = false);
  bool request_save(const Json& data, std::int64_t revision = 0);
  // The same, taking the snapshot over instead of copying it for the writer.
  bool request_save(Json&& data, std::int64_t revision = 0);
  void poll();
  void wait_for_pending();
  bool is_saving() const { return _writer.joinable(); }

  // The checks of one file, in order; used on every file the store reads.
  FileRead read_file(const std::string& file);

  // A background write was collected, or a queued one could not start (success false).
  Signal<bool, std::int64_t> save_completed;

  // Read by others; change only through the operations above.
  const std::string path;
  bool is_protected = false;  // "protected" is a keyword here
  std::string last_error;
  int writes_completed = 0;

 private:
  // The writer thread's own store: its own validator copy, the same path and file operations, and what
  // the main store knows of the primary file.
  FarmSaveStore(std::unique_ptr<SaveValidator> own_validator, std::string path,
                std::shared_ptr<SaveFileSystem> files, Fingerprint primary);

  // read_file's checks; with `known`, bytes equal to those it describes are taken as good without
  // being decoded and checked again (the answer's data is then left empty). `bytes` receives the
  // file's bytes when it is good.
  FileRead read_checked(const std::string& file, const Fingerprint* known, std::string* bytes);
  // The file holds exactly `text` (its size first, then its bytes).
  bool holds(const std::string& file, std::string_view text);
  // A staged copy of the primary for the backup: a second name for the same data where the file
  // system allows, else a synced copy.
  bool stage_backup(const std::string& staged);

  bool run_write_protocol(const Json& data, bool new_game);
  bool refuse(std::string_view message);
  LoadResult answer_blocked(std::string_view message);
  // Copies the file to a free archive name; false when the copy fails.
  bool archive(const std::string& file, std::string_view reason);
  // Renames a staged file into place, then makes the rename itself last.
  bool move_into_place(const std::string& staged, const std::string& target);
  bool copy_synced(const std::string& from, const std::string& to);

  bool start_writer(Json data, std::int64_t revision);
  void collect(bool with_event);
  void start_queued();
  void drop_queued();

  std::unique_ptr<SaveValidator> _own_validator;  // set only on the writer thread's store
  SaveValidator& _validator;
  std::shared_ptr<SaveFileSystem> _files;
  UnixSecondsSource _unix_seconds;  // empty on the writer thread's store, which never archives
  WriterThreadStarter _start_thread;

  std::thread _writer;
  std::future<WriteResult> _writer_result;
  std::int64_t _running_revision = 0;
  std::optional<Json> _queued;
  std::int64_t _queued_revision = 0;
  // The primary file's bytes as this store last wrote or read them, when they were good.
  Fingerprint _primary;
};

}  // namespace brotelia
