/*
 * Keeps one farm save on disk together with a .bak copy, and never lets a failed write cost the
 * player the previous primary. Reading fully checks the primary and falls back to the backup only
 * when the primary is missing or invalid. Writing stages the new text beside the target, reads it
 * back, renews the backup and renames last. Background saves run that same write protocol in a
 * second, short-lived store on a writer thread, with one writer at a time and one waiting snapshot
 * behind it. The main store changes its own state only when it collects the finished writer, so
 * poll has to be called for results to arrive and queued saves to start.
 */
#include "features/save/farm_save_store.h"

#include <xxhash.h>

#include <cassert>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <utility>

#include "core/caps.h"
#include "core/log.h"
#include "core/text.h"
#include "core/unix_time.h"
#include "features/save/disk_save_file_system.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace brotelia {
namespace {

// Source texts of the messages; each use goes through tr, so a new one needs that call too.
constexpr std::string_view NOT_FOUND = "Nenhum salvamento encontrado.";
constexpr std::string_view CANNOT_OPEN = "Não foi possível ler o salvamento.";
constexpr std::string_view BAD_SIZE = "Tamanho de arquivo inválido.";
constexpr std::string_view READ_FAILED = "Falha ao ler o salvamento.";
constexpr std::string_view BAD_JSON = "JSON inválido.";
constexpr std::string_view LOADED = "Fazenda carregada. As plantas ficaram como você deixou.";
constexpr std::string_view RECOVERED = "Cópia de segurança carregada. O arquivo original foi preservado.";
constexpr std::string_view KEEP_INVALID_FAILED = "Não foi possível preservar o arquivo inválido.";
constexpr std::string_view RECOVER_FAILED =
    "Cópia válida encontrada, mas não foi possível recuperar o arquivo principal.";
constexpr std::string_view UNAVAILABLE =
    "Salvamento inválido ou indisponível. Arquivos preservados; carregar novamente ou iniciar Nova fazenda.";
constexpr std::string_view PROTECTED = "Salvamento protegido. Resolva o arquivo ou confirme Nova fazenda.";
constexpr std::string_view FOLDER_FAILED = "Não foi possível criar a pasta de salvamento.";
constexpr std::string_view CHANGED_ON_DISK =
    "Arquivo alterado ou inválido. Carregue antes de salvar; original preservado.";
constexpr std::string_view TOO_LARGE = "Salvamento excede o tamanho permitido.";
constexpr std::string_view OPEN_TMP_FAILED = "Não foi possível abrir o arquivo temporário.";
constexpr std::string_view WRITE_FAILED = "Falha ao gravar. Salvamento anterior preservado.";
constexpr std::string_view VERIFY_FAILED = "Falha na verificação do arquivo temporário.";
constexpr std::string_view KEEP_PREVIOUS_FAILED = "Não foi possível preservar a fazenda anterior.";
constexpr std::string_view ROLLBACK_FAILED = "Não foi possível preparar recuperação da cópia anterior.";
constexpr std::string_view NEW_BACKUP_FAILED = "Não foi possível preparar backup da nova fazenda.";
constexpr std::string_view NEW_BACKUP_MOVE_FAILED = "Não foi possível confirmar backup da nova fazenda.";
constexpr std::string_view BACKUP_FAILED = "Falha ao preparar cópia de segurança.";
constexpr std::string_view BACKUP_CONFIRM_FAILED = "Falha ao confirmar cópia de segurança.";
constexpr std::string_view REPLACE_FAILED = "Falha ao substituir o salvamento. Cópia anterior preservada.";

// Autosaves must not take time from the frame loop.
void lower_thread_priority() {
#if defined(__linux__)
  // On Linux the nice value is per thread when addressed by the thread's id.
  (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
#endif
}

// The priority is lowered inside the new thread, before the work, so the thread that starts it
// keeps its own priority.
std::thread start_low_priority_thread(std::function<void()> work) {
  return std::thread([work = std::move(work)] {
    lower_thread_priority();
    work();
  });
}

// Empty for a bare file name such as "farm.json"; the write protocol then skips creating a folder.
std::string folder_of(const std::string& file) {
  return std::filesystem::path(file).parent_path().string();
}

}  // namespace

std::string FarmSaveStore::default_path() {
  // The per-user data folder; the platform layer normally hands in its own path.
  std::string base;
  // A variable that is set but empty counts as unset. With XDG_DATA_HOME empty and HOME=/home/x
  // the result is /home/x/.local/share/Brotelia/saves/farm_v1.json.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::string(home) + "/.local/share";
  } else {
    base = ".";
  }
  return base + "/Brotelia/saves/farm_v1.json";
}

std::string FarmSaveStore::fresh_message() {
  return trf("Nova fazenda. Salvamento após suas ações, no máximo a cada %d s.",
             static_cast<int>(AUTOSAVE_SECONDS));
}

// The main store. Each part of the environment that is left empty gets the real disk, clock or
// thread starter, so a caller can replace just one of them.
FarmSaveStore::FarmSaveStore(SaveValidator& validator, std::string save_path, Environment environment)
    : path(std::move(save_path)),
      _validator(validator),
      _files(environment.files ? std::move(environment.files) : DiskSaveFileSystem::shared()),
      _unix_seconds(environment.unix_seconds ? std::move(environment.unix_seconds) : system_unix_seconds),
      _start_thread(environment.start_thread ? std::move(environment.start_thread)
                                             : start_low_priority_thread) {}

// The store that lives on the writer thread. It gets no clock and no thread starter, so it may
// only run the write protocol for ordinary saves: a new game archives files, and that needs the
// clock. Members are initialised in declaration order, so _own_validator has to be declared before
// _validator, which is taken from it.
FarmSaveStore::FarmSaveStore(std::unique_ptr<SaveValidator> own_validator, std::string save_path,
                             std::shared_ptr<SaveFileSystem> files, Fingerprint primary)
    : path(std::move(save_path)),
      _own_validator(std::move(own_validator)),
      _validator(*_own_validator),
      _files(std::move(files)),
      _primary(primary) {}

// A running write is waited for, because destroying a joinable std::thread ends the program. The
// waiting snapshot is discarded and no event is sent; an owner that wants it written calls
// wait_for_pending first.
FarmSaveStore::~FarmSaveStore() {
  drop_queued();
  if (_writer.joinable()) collect(false);
}

// --- reading ---

FarmSaveStore::Fingerprint FarmSaveStore::Fingerprint::of(std::string_view text) {
  return Fingerprint{true, text.size(), XXH3_64bits(text.data(), text.size())};
}

// An unknown fingerprint matches nothing, so resetting one forces the next read to do the full
// check.
bool FarmSaveStore::Fingerprint::matches(std::string_view text) const {
  return known && size == text.size() && hash == XXH3_64bits(text.data(), text.size());
}

FarmSaveStore::FileRead FarmSaveStore::read_file(const std::string& file) {
  return read_checked(file, nullptr, nullptr);
}

// Reads one file and sorts the outcome into "ok", "missing", "io", "invalid" or "incompatible";
// the callers choose between backup, refusal and overwrite by that word. When the bytes match
// `known`, the answer is "ok" with empty data, so a caller that needs the farm itself must pass
// null. `bytes` is filled only on "ok".
FarmSaveStore::FileRead FarmSaveStore::read_checked(const std::string& file, const Fingerprint* known,
                                                    std::string* bytes) {
  auto answer = [](std::string status, std::string_view message) {
    return FileRead{std::move(status), Json::object(), tr(message)};
  };
  if (!_files->exists(file)) return answer("missing", NOT_FOUND);
  std::optional<std::uint64_t> size = _files->file_size(file);
  if (!size) return answer("io", CANNOT_OPEN);
  // An empty file is invalid rather than missing, so read_save archives it before putting the
  // backup in its place.
  if (*size == 0 || *size > MAX_BYTES) return answer("invalid", BAD_SIZE);
  std::optional<std::string> text = _files->read_text(file);
  if (!text) return answer("io", READ_FAILED);
  // The file may have changed since its size was taken; the limit holds for what was read.
  if (text->empty() || text->size() > MAX_BYTES) return answer("invalid", BAD_SIZE);
  // The very bytes this store last wrote or found good: checking them again would give the same answer.
  if (known != nullptr && known->matches(*text)) {
    if (bytes != nullptr) *bytes = std::move(*text);
    return FileRead{"ok", Json::object(), ""};
  }
  std::optional<Json> value = SaveFileForm::decode(*text);
  if (!value) return answer("invalid", BAD_JSON);
  SaveCheck verdict = _validator.check(*value);
  if (!verdict.is_valid()) {
    // The kind is kept apart from plain damage because only damage may lead on to the backup.
    const bool other_version = verdict.kind == SaveCheck::Kind::INCOMPATIBLE;
    return FileRead{other_version ? "incompatible" : "invalid", Json::object(), std::move(verdict.message)};
  }
  if (bytes != nullptr) *bytes = std::move(*text);
  return FileRead{"ok", std::move(*value), ""};
}

// Protection stays on until a later read succeeds or finds no files, or a confirmed new game is
// written; until then ordinary saves are refused.
FarmSaveStore::LoadResult FarmSaveStore::answer_blocked(std::string_view message) {
  is_protected = true;
  last_error = std::string(message);
  return LoadResult{"error", Json::object(), last_error};
}

FarmSaveStore::LoadResult FarmSaveStore::read_save() {
  // Running and queued saves finish first, so the read sees the newest farm and no writer renames
  // files underneath it.
  wait_for_pending();
  _primary = Fingerprint{};
  std::string bytes;
  FileRead primary = read_checked(path, nullptr, &bytes);
  if (primary.status == "ok") {
    is_protected = false;
    _primary = Fingerprint::of(bytes);
    return LoadResult{"ok", std::move(primary.data), tr(LOADED)};
  }
  // Another version's file, or one that cannot be read now, must not be replaced by the backup.
  if (primary.status == "incompatible" || primary.status == "io") return answer_blocked(primary.message);

  const std::string backup_path = path + ".bak";
  FileRead backup = read_checked(backup_path, nullptr, &bytes);
  if (backup.status == "ok") {
    // Only an invalid primary gets here with a file to keep. It is copied aside first, since the
    // rename below replaces it.
    if (primary.status != "missing" && !archive(path, "invalid"))
      return answer_blocked(tr(KEEP_INVALID_FAILED));
    // The backup is copied rather than moved, so it still exists if the recovery is cut short, and
    // the primary's name changes only once the copy is synced.
    const std::string staged = path + ".recover.tmp";
    if (!copy_synced(backup_path, staged) || !move_into_place(staged, path)) {
      return answer_blocked(tr(RECOVER_FAILED));
    }
    is_protected = false;
    _primary = Fingerprint::of(bytes);
    return LoadResult{"recovered", std::move(backup.data), tr(RECOVERED)};
  }
  // Only when both files are absent is this a first start. A missing primary beside an unreadable
  // or invalid backup is blocked instead, so that a new farm does not silently take its place.
  if (primary.status == "missing" && backup.status == "missing") {
    is_protected = false;
    return LoadResult{"missing", Json::object(), fresh_message()};
  }
  return answer_blocked(tr(UNAVAILABLE));
}

// --- the write protocol ---

bool FarmSaveStore::refuse(std::string_view message) {
  last_error = std::string(message);
  return false;
}

// Copies the file to a free name and leaves the original in place. With reason "invalid" at second
// 1000, farm_v1.json goes to farm_v1.json.invalid-1000, or to farm_v1.json.invalid-1000-1 if that
// name is taken.
bool FarmSaveStore::archive(const std::string& file, std::string_view reason) {
  assert(_unix_seconds && "archives are only made on the main loop");
  const std::string base = fill("%s.%s-%d", file, reason, _unix_seconds());
  std::string name = base;
  for (int n = 1; _files->exists(name); ++n) name = base + fill("-%d", n);
  return _files->copy_file(file, name);
}

bool FarmSaveStore::copy_synced(const std::string& from, const std::string& to) {
  return _files->copy_file(from, to) && _files->sync_file(to);
}

bool FarmSaveStore::holds(const std::string& file, std::string_view text) {
  // An unavailable size compares unequal to any number, so it also answers false without reading
  // the text.
  if (!_files->exists(file) || _files->file_size(file) != text.size()) return false;
  const std::optional<std::string> bytes = _files->read_text(file);
  return bytes && *bytes == text;
}

bool FarmSaveStore::stage_backup(const std::string& staged) {
  // A staged name left by a cut may still be a second name of the primary: writing a copy through it
  // would change the primary itself, so it goes first.
  if (_files->exists(staged) && !_files->remove_file(staged)) return false;
  // A hard link takes no copying of data; where the file system refuses one, a real copy does the
  // same job.
  if (!_files->link_file(path, staged) && !_files->copy_file(path, staged)) return false;
  return _files->sync_file(staged);
}

// False means the rename itself failed and the target is unchanged.
bool FarmSaveStore::move_into_place(const std::string& staged, const std::string& target) {
  if (!_files->rename_file(staged, target)) return false;
  // The file is in place either way; without the folder on disk a crash may only bring back the
  // previous, still valid file, so this is worth a warning and not a failed save.
  if (!_files->sync_folder(folder_of(target)))
    log_warning("Save store: could not sync the folder of " + target);
  return true;
}

// Every refusal before the last rename leaves the primary's name on the old file, so the order of
// the steps matters. An ordinary save goes: new text to .tmp, read back, old primary to .bak.tmp,
// then to .bak, and finally .tmp to the primary.
bool FarmSaveStore::run_write_protocol(const Json& data, bool new_game) {
  last_error.clear();
  if (is_protected && !new_game) return refuse(tr(PROTECTED));

  std::string message = _validator.validate(data);
  if (!message.empty()) return refuse(message);

  const std::string folder = folder_of(path);
  if (!folder.empty() && !_files->make_folders(folder)) return refuse(tr(FOLDER_FAILED));

  std::string previous_text;
  // If the file still holds the bytes this store last knew, decoding and checking are skipped.
  // Other bytes are checked in full: a valid file is accepted and becomes the backup, while
  // anything else but a missing file blocks an ordinary save.
  FileRead previous = read_checked(path, &_primary, &previous_text);
  _primary = previous.status == "ok" ? Fingerprint::of(previous_text) : Fingerprint{};
  if (previous.status != "ok" && previous.status != "missing" && !new_game) {
    is_protected = true;
    return refuse(tr(CHANGED_ON_DISK));
  }

  const std::string text = SaveFileForm::encode(data);
  if (!SaveFileForm::fits(text)) return refuse(tr(TOO_LARGE));

  // The new text goes to disk (synced, so a crash after the rename cannot leave it empty or partial)
  // and is read back before anything else changes.
  const std::string staged = path + ".tmp";
  switch (_files->write_text(staged, text)) {
    case FileWriteStatus::OPEN_FAILED:
      return refuse(tr(OPEN_TMP_FAILED));
    case FileWriteStatus::WRITE_FAILED:
      return refuse(tr(WRITE_FAILED));
    case FileWriteStatus::OK:
      break;
  }
  if (!_files->sync_file(staged)) return refuse(tr(WRITE_FAILED));
  // The text was checked before it was written, so the same bytes on disk are a good file.
  if (!holds(staged, text)) return refuse(tr(VERIFY_FAILED));

  const std::string backup = path + ".bak";
  const std::string backup_staged = path + ".bak.tmp";
  const std::string rollback = path + ".bak.rollback";
  bool has_rollback = false;
  if (new_game) {
    // Both old files are archived before either is replaced, so a new game keeps the farm it
    // pushes out.
    if (_files->exists(path) && !archive(path, "previous")) return refuse(tr(KEEP_PREVIOUS_FAILED));
    if (_files->exists(backup) && !archive(backup, "previous")) return refuse(tr(KEEP_PREVIOUS_FAILED));
    std::optional<std::string> source;
    // The rollback copy restores the backup if the final rename fails. Without an old backup the
    // old primary serves, so the backup then matches the farm still in place.
    if (_files->exists(backup)) {
      source = backup;
    } else if (_files->exists(path)) {
      source = path;
    }
    if (source) {
      if (!_files->copy_file(*source, rollback)) return refuse(tr(ROLLBACK_FAILED));
      has_rollback = true;
    }
    // The leftover name may be a hard link to the primary, and copying onto it would overwrite the
    // old farm.
    const bool stale = _files->exists(backup_staged) && !_files->remove_file(backup_staged);
    if (stale || !copy_synced(staged, backup_staged) || !holds(backup_staged, text)) {
      return refuse(tr(NEW_BACKUP_FAILED));
    }
    // The backup takes the new farm too; otherwise a later recovery would bring back the farm the
    // player gave up.
    if (!move_into_place(backup_staged, backup)) return refuse(tr(NEW_BACKUP_MOVE_FAILED));
  } else if (previous.status == "ok") {
    // The previous file's data stays where it is: the backup becomes a second name for it before the
    // primary's name moves to the new file.
    if (!stage_backup(backup_staged)) return refuse(tr(BACKUP_FAILED));
    // Comparing with the text read at the start also catches a primary that changed in the
    // meantime.
    if (!holds(backup_staged, previous_text) || !move_into_place(backup_staged, backup)) {
      return refuse(tr(BACKUP_CONFIRM_FAILED));
    }
  }

  if (!move_into_place(staged, path)) {
    if (new_game) {
      // The backup already holds the new farm: put the old one back so P and its backup agree again.
      if (has_rollback) {
        (void)_files->copy_file(rollback, backup);
      } else {
        (void)_files->remove_file(backup);
      }
    }
    return refuse(tr(REPLACE_FAILED));
  }

  is_protected = false;
  // Lets the next save recognise its own file without decoding it.
  _primary = Fingerprint::of(text);
  writes_completed = static_cast<int>(capped_add(writes_completed, 1));
  return true;
}

// Writes on the calling thread and returns the real outcome. The queue is emptied and the running
// writer joined first, so no older snapshot can land on top of this one; neither sends
// save_completed.
bool FarmSaveStore::write_save(const Json& data, bool explicit_new_game) {
  drop_queued();
  if (_writer.joinable()) collect(false);
  return run_write_protocol(data, explicit_new_game);
}

// --- the writer thread ---

bool FarmSaveStore::request_save(const Json& data, std::int64_t revision) {
  // Tested before the deep copy to spare its cost. The copy lets the caller go on changing its
  // value while the thread reads.
  if (is_protected) return refuse(tr(PROTECTED));
  return request_save(deep_copy(data), revision);
}

// True means accepted, not written; the outcome comes later through save_completed. If revision 5
// is being written and 6 waits, a request for 7 replaces 6, and no event is sent for 6.
bool FarmSaveStore::request_save(Json&& copy, std::int64_t revision) {
  if (is_protected) return refuse(tr(PROTECTED));
  if (_writer.joinable() || _queued) {
    _queued = std::move(copy);  // the newest wins; the replaced one is never written
    _queued_revision = revision;
    return true;
  }
  if (!start_writer(std::move(copy), revision)) return refuse(tr(WRITE_FAILED));
  return true;
}

// Returns false when no thread could be started; the data has been moved away by then, so the
// caller cannot retry with it. Assigning to a joinable std::thread would end the program, hence
// the assertion.
bool FarmSaveStore::start_writer(Json data, std::int64_t revision) {
  assert(!_writer.joinable());
  // The copy is made here, on the main loop: the thread never touches the main validator.
  auto task = std::make_shared<std::packaged_task<WriteResult()>>(
      [validator = _validator.worker_copy(), data = std::move(data), file = path, files = _files,
       primary = _primary]() mutable {
        WriteResult result;
        try {
          // The worker holds copies of the path, fingerprint and validator, and its resulting
          // state travels back in the WriteResult.
          FarmSaveStore worker(std::move(validator), file, files, primary);
          result.success = worker.run_write_protocol(data, false);
          result.last_error = worker.last_error;
          result.is_protected = worker.is_protected;
          result.writes_completed = worker.writes_completed;
          result.primary = worker._primary;
        } catch (const std::exception&) {  // out of memory and the like: a failed save, not a crash
          result = WriteResult{false, tr(WRITE_FAILED), false, 0, Fingerprint{}};
        }
        return result;
      });
  std::future<WriteResult> result = task->get_future();
  try {
    // A packaged_task can only be moved, while std::function needs something copyable, so the task
    // is held by a shared pointer.
    _writer = _start_thread([task] { (*task)(); });
  } catch (const std::system_error& error) {
    log_warning(std::string("Save store: could not start the writer thread: ") + error.what());
    return false;
  }
  _writer_result = std::move(result);
  _running_revision = revision;
  return true;
}

// Requires a joinable writer and blocks until it ends.
void FarmSaveStore::collect(bool with_event) {
  _writer.join();
  WriteResult result = _writer_result.get();
  // Kept locally because a save_completed handler may request another save, which overwrites
  // _running_revision. The event goes out last for the same reason: by then the store is ready for
  // a new writer.
  const std::int64_t revision = _running_revision;
  last_error = result.last_error;
  // A successful background write does not lift protection that the main store already has.
  is_protected = is_protected || result.is_protected;
  writes_completed = static_cast<int>(capped_add(writes_completed, result.writes_completed));
  _primary = result.primary;
  if (with_event) save_completed.emit(result.success, revision);
}

void FarmSaveStore::drop_queued() {
  _queued.reset();
  _queued_revision = 0;
}

void FarmSaveStore::start_queued() {
  if (is_protected) {
    drop_queued();
    return;
  }
  if (!_queued || _writer.joinable()) return;
  Json data = std::move(*_queued);
  const std::int64_t revision = _queued_revision;
  // The slot is emptied before the start, so a thread that fails to start is reported once and not
  // retried on every poll.
  drop_queued();
  if (!start_writer(std::move(data), revision)) {
    last_error = tr(WRITE_FAILED);
    // request_save already answered true for this snapshot, so the failure can only be told
    // through the event.
    save_completed.emit(false, revision);
  }
}

void FarmSaveStore::poll() {
  if (_writer.joinable()) {
    // Returns at once while the write is still running, so polling does not stall the frame loop.
    if (_writer_result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    collect(true);
  }
  start_queued();
}

// Loops because collecting one write can start the queued one, or a handler may request another.
// With 5 running and 7 queued, both are written and reported before it returns.
void FarmSaveStore::wait_for_pending() {
  while (_writer.joinable()) {
    collect(true);
    start_queued();
  }
}

}  // namespace brotelia
