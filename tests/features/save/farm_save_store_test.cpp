/*
 * Runs FarmSaveStore against files on disk and checks the status, the Portuguese message, the
 * protection flag and the bytes left behind. The tests go from reading one file, through loading
 * with recovery from ".bak", to normal saves and confirmed new games. A typical test lays out the
 * primary and its backup, tells `files` which operation should fail on which path, then calls the
 * store. The state linking these paths is is_protected: a blocked load or a primary changed on
 * disk turns it on, normal saves are then refused, and a successful load or new game turns it off.
 * Coin counts serve as labels telling which snapshot ended up in which file.
 */
#include "features/save/farm_save_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "core/text.h"
#include "features/save/save_store_fixture.h"

namespace brotelia {
namespace {

// Answer of a normal save or an autosave while is_protected is on; the snapshot is not written.
const std::string PROTECTED = "Salvamento protegido. Resolva o arquivo ou confirme Nova fazenda.";
// Load message when the primary is missing or damaged and the backup does not decode either, so
// there is nothing to recover from.
const std::string UNAVAILABLE =
    "Salvamento inválido ou indisponível. Arquivos preservados; carregar novamente ou iniciar Nova fazenda.";
// Answer of a normal save that finds a primary it cannot confirm as a good save. The same call
// turns protection on, so the next normal save gets PROTECTED instead.
const std::string CHANGED = "Arquivo alterado ou inválido. Carregue antes de salvar; original preservado.";
// The last step, the rename onto the primary, failed. Normal saves and new games share this text.
const std::string REPLACE_FAILED = "Falha ao substituir o salvamento. Cópia anterior preservada.";

// Builds a snapshot whose encoded form is exactly `bytes` long. It encodes once with an empty pad
// to measure everything else, then fills the pad with the difference; 'x' needs no JSON escape, so
// each one adds a single byte. If the base were 900 bytes and 1000 were asked for, the pad would
// get 100 characters. `bytes` must not be below the base, because the unsigned subtraction would
// wrap to a huge length.
Json padded_snapshot(std::size_t bytes) {
  Json data = farm_snapshot(1);
  data["pad"] = "";
  std::size_t base = SaveFileForm::encode(data).size();
  data["pad"] = std::string(bytes - base, 'x');
  return data;
}

// --- reading one file ---

using FarmSaveStoreReadFileTest = SaveStoreTest;

// Each row but the last breaks one thing, moving from size to syntax, shape, version, layout and a
// single field. The split between "invalid" and "incompatible" matters to read_save: damaged
// content may be replaced from the backup, while a save of another schema version must stay where
// it is. The last two rows pin the limit: MAX_BYTES is accepted and one byte more is refused.
TEST_F(FarmSaveStoreReadFileTest, StatusesAndMessagesInOrder) {
  auto& s = make_store();
  struct Case {
    std::string text;
    std::string status;
    std::string message;
  };
  Json old_schema = farm_snapshot(1);
  old_schema["schema_version"] = 23;
  Json other_layout = farm_snapshot(1);
  other_layout["layout"] = "valley";
  Json bad_coins = farm_snapshot(1);
  bad_coins["coins"] = "muitas";
  const std::vector<Case> cases = {
      {"", "invalid", "Tamanho de arquivo inválido."},
      {"{\"schema_version\": 22,", "invalid", "JSON inválido."},
      {"[1, 2]", "invalid", "Formato de salvamento inválido."},
      {SaveFileForm::encode(old_schema), "incompatible", "Versão de salvamento incompatível."},
      {SaveFileForm::encode(other_layout), "incompatible", "Layout da fazenda incompatível."},
      {SaveFileForm::encode(bad_coins), "invalid", "Moedas inválidas."},
      {SaveFileForm::encode(padded_snapshot(FarmSaveStore::MAX_BYTES + 1)), "invalid",
       "Tamanho de arquivo inválido."},
      {SaveFileForm::encode(padded_snapshot(FarmSaveStore::MAX_BYTES)), "ok", ""},
  };
  for (const Case& c : cases) {
    put(primary, c.text);
    auto read = s.read_file(primary);
    EXPECT_EQ(read.status, c.status) << c.message;
    EXPECT_EQ(read.message, c.message);
    // Only an "ok" read carries data. A refused one gives no filled object, so a caller that
    // overlooks the status cannot pick up a half-checked farm.
    EXPECT_EQ(read.data.is_object() && !read.data.empty(), c.status == "ok") << c.message;
  }
  // Absence has a status of its own, apart from "io" and "invalid", because a load with no files
  // at all means a new farm and not an error.
  EXPECT_EQ(s.read_file(primary + ".nada").status, "missing");
  EXPECT_EQ(s.read_file(primary + ".nada").message, "Nenhum salvamento encontrado.");
}

// Asking for the size and reading the bytes fail separately, with different messages but the same
// "io" status. An unreadable file may still be good, so a load stops on it and does not recover
// over it.
TEST_F(FarmSaveStoreReadFileTest, FilesThatCannotBeReadAreIoErrors) {
  auto& s = make_store();
  put_save(primary, farm_snapshot(5));
  files->fail("size", primary);
  EXPECT_EQ(s.read_file(primary).status, "io");
  EXPECT_EQ(s.read_file(primary).message, "Não foi possível ler o salvamento.");
  // Without this the size fault would still answer first and the read fault would not be reached.
  files->clear();
  files->fail("read", primary);
  EXPECT_EQ(s.read_file(primary).status, "io");
  EXPECT_EQ(s.read_file(primary).message, "Falha ao ler o salvamento.");
}

// --- loading ---

using FarmSaveStoreLoadTest = SaveStoreTest;

// The backup holds junk on purpose: a good primary must load without the backup being looked at.
// Protection is set by hand to show that a successful load lifts it.
TEST_F(FarmSaveStoreLoadTest, GoodPrimaryLoadsAndClearsProtection) {
  put_save(primary, farm_snapshot(12));
  put(primary + ".bak", "lixo");
  auto& s = make_store();
  s.is_protected = true;
  auto result = s.read_save();
  EXPECT_EQ(result.status, "ok");
  EXPECT_EQ(canonical_text(result.data), canonical_text(farm_snapshot(12)));
  EXPECT_EQ(result.message, "Fazenda carregada. As plantas ficaram como você deixou.");
  EXPECT_FALSE(s.is_protected);
  EXPECT_FALSE(files->touched(primary + ".bak"));
}

// Recovery keeps the damaged bytes first, under ".invalid-" plus the time, and only then puts the
// backup in place through ".recover.tmp" and a rename. The backup itself stays, so both names end
// with the same bytes.
TEST_F(FarmSaveStoreLoadTest, DamagedPrimaryIsArchivedThenReplacedByTheBackup) {
  put(primary, "{ quebrado");
  put_save(primary + ".bak", farm_snapshot(7));
  auto& s = make_store();
  s.is_protected = true;
  auto result = s.read_save();
  EXPECT_EQ(result.status, "recovered");
  EXPECT_EQ(canonical_text(result.data), canonical_text(farm_snapshot(7)));
  EXPECT_EQ(result.message, "Cópia de segurança carregada. O arquivo original foi preservado.");
  EXPECT_FALSE(s.is_protected);
  EXPECT_EQ(contents(primary + ".invalid-1700000000"), "{ quebrado");
  EXPECT_EQ(contents(primary), contents(primary + ".bak"));
  EXPECT_FALSE(exists(primary + ".recover.tmp"));
  // The same damage again within the same second gets the next free name.
  put(primary, "{ de novo");
  EXPECT_EQ(s.read_save().status, "recovered");
  EXPECT_EQ(contents(primary + ".invalid-1700000000-1"), "{ de novo");
}

// About 120 KB of nested lists, well under the size limit: parsed as it stands it would overflow the
// stack on every start and the good backup would never be reached.
TEST_F(FarmSaveStoreLoadTest, DeeplyNestedPrimaryIsDamagedAndTheBackupRecovered) {
  const std::string deep = R"({"coins": )" + std::string(60000, '[') + std::string(60000, ']') + "}";
  // Keeps the test honest: if the text went over the limit, the size check would refuse it and the
  // nesting would not be tried. The "JSON inválido." message below confirms which check answered.
  ASSERT_LT(deep.size(), FarmSaveStore::MAX_BYTES);
  put(primary, deep);
  put_save(primary + ".bak", farm_snapshot(7));
  auto& s = make_store();
  auto read = s.read_file(primary);
  EXPECT_EQ(read.status, "invalid");
  EXPECT_EQ(read.message, "JSON inválido.");
  auto result = s.read_save();
  EXPECT_EQ(result.status, "recovered");
  EXPECT_EQ(coins_in(primary), 7);
  EXPECT_EQ(contents(primary + ".invalid-1700000000"), deep);
}

// With no primary there is nothing to preserve, so the full listing must show just the two saves:
// no ".invalid-" archive and no leftover ".recover.tmp".
TEST_F(FarmSaveStoreLoadTest, MissingPrimaryRecoversFromTheBackupWithoutAnArchive) {
  put_save(primary + ".bak", farm_snapshot(3));
  auto& s = make_store();
  auto result = s.read_save();
  EXPECT_EQ(result.status, "recovered");
  EXPECT_EQ(coins_in(primary), 3);
  EXPECT_EQ(listing(), (std::vector<std::string>{"farm_v1.json", "farm_v1.json.bak"}));
}

// Neither file exists, so there is nothing left to guard and even protection that was already on
// is dropped. The message is the same text that fresh_message returns.
TEST_F(FarmSaveStoreLoadTest, NoFilesAtAllIsANewFarm) {
  auto& s = make_store();
  s.is_protected = true;
  auto result = s.read_save();
  EXPECT_EQ(result.status, "missing");
  EXPECT_EQ(result.data, Json::object());
  EXPECT_EQ(result.message, "Nova fazenda. Salvamento após suas ações, no máximo a cada 10 s.");
  EXPECT_EQ(FarmSaveStore::fresh_message(), result.message);
  EXPECT_FALSE(s.is_protected);
}

// Every blocked read: "error", protection on, the message in last_error, and P and its backup untouched.
TEST_F(FarmSaveStoreLoadTest, BlockedReadsLeaveEveryFileAsItWas) {
  Json newer = farm_snapshot(1);
  newer["schema_version"] = 23;
  Json long_version = farm_snapshot(1);
  long_version["game_version"] = std::string(200, 'v');
  struct Case {
    std::string name;
    // nullopt means the file does not exist, while "" is an existing empty file, which counts as
    // damaged. The same holds for backup_text.
    std::optional<std::string> primary_text;
    std::optional<std::string> backup_text;
    std::vector<std::pair<std::string, std::string>> faults;
    std::string message;
    // Whether the load got as far as the backup. It does so only when the primary is missing or
    // damaged; an incompatible or unreadable primary ends the load at once, even though a good
    // backup lies beside it in those rows.
    bool backup_read;
  };
  const std::string good = SaveFileForm::encode(farm_snapshot(9));
  const std::vector<Case> cases = {
      {"newer schema", SaveFileForm::encode(newer), good, {}, "Versão de salvamento incompatível.", false},
      {"long game version", SaveFileForm::encode(long_version), good, {}, "Versão do jogo inválida.", false},
      {"primary unreadable", good, good, {{"read", primary}}, "Falha ao ler o salvamento.", false},
      {"primary cannot open", good, good, {{"size", primary}}, "Não foi possível ler o salvamento.", false},
      {"backup invalid", std::nullopt, "[]", {}, UNAVAILABLE, true},
      {"both damaged", "", "{", {}, UNAVAILABLE, true},
      {"archive fails",
       "{",
       good,
       {{"copy", primary + ".invalid-1700000000"}},
       "Não foi possível preservar o arquivo inválido.",
       true},
      {"recovery copy fails",
       "{",
       good,
       {{"copy", primary + ".recover.tmp"}},
       "Cópia válida encontrada, mas não foi possível recuperar o arquivo principal.",
       true},
      {"recovery sync fails",
       "{",
       good,
       {{"sync", primary + ".recover.tmp"}},
       "Cópia válida encontrada, mas não foi possível recuperar o arquivo principal.",
       true},
      {"recovery rename fails",
       std::nullopt,
       good,
       {{"rename", primary}},
       "Cópia válida encontrada, mas não foi possível recuperar o arquivo principal.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from an empty folder. An archive left by an earlier row would push the next
    // one to a "-1" name, and the fault set for the plain name would then miss it.
    std::filesystem::remove_all(folder / "saves");
    if (c.primary_text) put(primary, *c.primary_text);
    if (c.backup_text) put(primary + ".bak", *c.backup_text);
    files->clear();
    for (const auto& [operation, file] : c.faults) files->fail(operation, file);
    auto& s = make_store();
    auto result = s.read_save();
    EXPECT_EQ(result.status, "error");
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(result.data, Json::object());
    EXPECT_TRUE(s.is_protected);
    EXPECT_EQ(s.last_error, c.message);
    // Compares optionals, so a primary that was absent must still be absent, as after the failed
    // recovery rename, and an empty one must still be empty.
    EXPECT_EQ(contents(primary), c.primary_text);
    EXPECT_EQ(contents(primary + ".bak"), c.backup_text);
    EXPECT_EQ(files->touched(primary + ".bak"), c.backup_read);
  }
}

// The store goes by the codec's kind of answer, not by its text: with every text translated, another
// version's file still blocks the load and the backup is never copied over it.
TEST_F(FarmSaveStoreLoadTest, TranslatedMessagesKeepTheirKind) {
  set_translator([](std::string_view text) { return "EN " + std::string(text); });
  // Removes the translator on whatever way the test ends, so the "EN " prefix does not leak into
  // later tests that compare the plain messages.
  struct Reset {
    ~Reset() { set_translator({}); }
  } reset;
  Json newer = farm_snapshot(1);
  newer["schema_version"] = 23;
  put_save(primary, newer);
  put_save(primary + ".bak", farm_snapshot(9));
  auto& s = make_store();
  auto result = s.read_save();
  EXPECT_EQ(result.status, "error");
  EXPECT_EQ(result.message, "EN Versão de salvamento incompatível.");
  EXPECT_FALSE(files->touched(primary + ".bak"));
  EXPECT_EQ(coins_in(primary), 1);

  // A damaged file under the same catalogue is still recovered over.
  Json damaged = farm_snapshot(1);
  // Negative coins make this file damaged and not of another version, so the same store that
  // refused to touch the primary above now replaces it with the backup's 9 coins.
  damaged["coins"] = -5;
  put_save(primary, damaged);
  result = s.read_save();
  EXPECT_EQ(result.status, "recovered");
  EXPECT_EQ(result.message, "EN Cópia de segurança carregada. O arquivo original foi preservado.");
  EXPECT_EQ(coins_in(primary), 9);
}

// --- writing ---

using FarmSaveStoreWriteTest = SaveStoreTest;

// The path is changed before make_store so that the store starts with several folder levels
// missing. The first save has no earlier file to keep and leaves no ".bak"; the second turns the
// first file's exact bytes into the backup.
TEST_F(FarmSaveStoreWriteTest, FirstSaveCreatesTheFolderAndSecondKeepsTheFirstAsBackup) {
  primary = (folder / "saves" / "deep" / "er" / "farm_v1.json").string();
  auto& s = make_store();
  ASSERT_TRUE(s.write_save(farm_snapshot(1)));
  EXPECT_EQ(contents(primary), SaveFileForm::encode(farm_snapshot(1)));
  EXPECT_FALSE(exists(primary + ".bak"));
  EXPECT_FALSE(exists(primary + ".tmp"));
  const auto first = contents(primary);
  ASSERT_TRUE(s.write_save(farm_snapshot(2)));
  EXPECT_EQ(coins_in(primary), 2);
  EXPECT_EQ(contents(primary + ".bak"), first);
  EXPECT_FALSE(exists(primary + ".bak.tmp"));
  EXPECT_EQ(s.writes_completed, 2);
  EXPECT_EQ(s.last_error, "");
}

// The snapshot is checked for content and encoded size before the temporary file is left on disk.
// A refusal does not turn protection on, since it says nothing against the file already there, and
// it does not count as a completed write.
TEST_F(FarmSaveStoreWriteTest, RefusedSnapshotsWriteNothing) {
  auto& s = make_store();
  Json bad = farm_snapshot(1);
  bad["coins"] = true;
  EXPECT_FALSE(s.write_save(bad));
  EXPECT_EQ(s.last_error, "Moedas inválidas.");
  EXPECT_FALSE(s.write_save(padded_snapshot(FarmSaveStore::MAX_BYTES + 1)));
  EXPECT_EQ(s.last_error, "Salvamento excede o tamanho permitido.");
  EXPECT_FALSE(exists(primary + ".tmp"));
  ASSERT_TRUE(s.write_save(padded_snapshot(FarmSaveStore::MAX_BYTES)));  // the limit itself is allowed
  EXPECT_EQ(s.read_file(primary).status, "ok");
  EXPECT_EQ(s.writes_completed, 1);
  EXPECT_FALSE(s.is_protected);
}

// The hand-edited text is no longer a valid save, so the store must not replace it. The first
// refusal reports the change and turns protection on; later ones report the protection itself.
TEST_F(FarmSaveStoreWriteTest, PrimaryChangedOnDiskIsProtectedNotOverwritten) {
  auto& s = make_store();
  ASSERT_TRUE(s.write_save(farm_snapshot(1)));
  put(primary, "editado à mão");
  EXPECT_FALSE(s.write_save(farm_snapshot(2)));
  EXPECT_EQ(s.last_error, CHANGED);
  EXPECT_TRUE(s.is_protected);
  EXPECT_EQ(contents(primary), "editado à mão");
  // Protection holds for every later normal save and autosave until a load or a new game.
  EXPECT_FALSE(s.write_save(farm_snapshot(3)));
  EXPECT_EQ(s.last_error, PROTECTED);
  // An autosave is refused in the call itself: it returns false and no background write begins,
  // which the is_saving check below confirms.
  EXPECT_FALSE(s.request_save(farm_snapshot(3)));
  EXPECT_EQ(s.last_error, PROTECTED);
  EXPECT_FALSE(s.is_saving());
  EXPECT_EQ(contents(primary), "editado à mão");
}

// A normal save over a good P and P".bak" failing at each step: the message, and P never touched.
TEST_F(FarmSaveStoreWriteTest, EveryFailingStepOfANormalSaveKeepsThePrimary) {
  // The rows follow the save's order: make the folder, check the current primary, write, sync and
  // read back ".tmp", stage and check ".bak.tmp", rename it to ".bak", and last rename ".tmp" onto
  // the primary. Since the primary is replaced only by that final rename, a failure anywhere
  // earlier leaves it whole.
  struct Case {
    std::string operation;
    std::string file;
    std::string message;
    // True only for the last row: by then the backup rename has already happened, so ".bak" holds
    // the primary's 1 coin instead of the old 0.
    bool backup_replaced;
    // True only when the current primary cannot be checked. The other failures concern the new
    // files and say nothing against the primary, so a later save may simply try again.
    bool now_protected;
    std::string also = "";  // a second operation failing on the same file
  };
  const std::string tmp = primary + ".tmp";
  const std::string bak_tmp = primary + ".bak.tmp";
  const std::string saves = (folder / "saves").string();
  const std::vector<Case> cases = {
      {"mkdir", saves, "Não foi possível criar a pasta de salvamento.", false, false},
      {"size", primary, CHANGED, false, true},
      {"write_open", tmp, "Não foi possível abrir o arquivo temporário.", false, false},
      {"write", tmp, "Falha ao gravar. Salvamento anterior preservado.", false, false},
      {"sync", tmp, "Falha ao gravar. Salvamento anterior preservado.", false, false},
      {"write_short", tmp, "Falha na verificação do arquivo temporário.", false, false},
      {"read", tmp, "Falha na verificação do arquivo temporário.", false, false},
      {"size", tmp, "Falha na verificação do arquivo temporário.", false, false},
      {"copy", bak_tmp, "Falha ao preparar cópia de segurança.", false, false, "link"},
      {"sync", bak_tmp, "Falha ao preparar cópia de segurança.", false, false},
      {"read", bak_tmp, "Falha ao confirmar cópia de segurança.", false, false},
      {"rename", primary + ".bak", "Falha ao confirmar cópia de segurança.", false, false},
      {"rename", primary, REPLACE_FAILED, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation + " " + c.file);
    std::filesystem::remove_all(folder / "saves");
    // Coins name the generation: 0 is the old backup, 1 the current primary and 2 the snapshot
    // being saved. Reading the count back from ".bak" tells whether it was rotated.
    put_save(primary, farm_snapshot(1));
    put_save(primary + ".bak", farm_snapshot(0));
    const auto before = contents(primary);
    files->clear();
    files->fail(c.operation, c.file);
    // Staging the backup tries a link as well as a copy, so both must fail for the step to fail;
    // with only one of them broken, the other would carry the save through.
    if (!c.also.empty()) files->fail(c.also, c.file);
    // A new store for each row, so neither protection nor the write count carries over from the
    // row before.
    auto& s = make_store();
    EXPECT_FALSE(s.write_save(farm_snapshot(2)));
    EXPECT_EQ(s.last_error, c.message);
    EXPECT_EQ(contents(primary), before);
    EXPECT_EQ(coins_in(primary + ".bak"), c.backup_replaced ? 1 : 0);
    EXPECT_EQ(s.is_protected, c.now_protected);
    EXPECT_EQ(s.writes_completed, 0);
  }
}

// The backup is a second name for the previous file where links exist, else a copy; a name left
// staged by a cut is removed first, since it may be a second name of the primary itself.
TEST_F(FarmSaveStoreWriteTest, TheBackupIsLinkedOrCopiedAndNeverWrittenThroughAStaleName) {
  const std::string bak_tmp = primary + ".bak.tmp";
  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "linked" : "copied");
    std::filesystem::remove_all(folder / "saves");
    put_save(primary, farm_snapshot(1));
    files->clear();
    // Refusing the link forces the copy route, so both ways of making the backup go through the
    // same checks.
    if (!links) files->fail("link", bak_tmp);
    // The staged name now shares its data with the primary. Copying into it as it stands would
    // write into the primary's own data, hence the need to remove the name first.
    ASSERT_EQ(::link(primary.c_str(), bak_tmp.c_str()), 0);  // left by a cut
    auto& s = make_store();
    ASSERT_TRUE(s.write_save(farm_snapshot(2)));
    EXPECT_EQ(coins_in(primary), 2);
    EXPECT_EQ(coins_in(primary + ".bak"), 1);
    EXPECT_FALSE(exists(bak_tmp));
    // The second save matters most for the linked case: the backup must move from 1 to 2 while the
    // primary becomes 3. This works because the primary is replaced by a rename and not written in
    // place, so a linked backup keeps the old bytes.
    ASSERT_TRUE(s.write_save(farm_snapshot(3)));
    EXPECT_EQ(coins_in(primary), 3);
    EXPECT_EQ(coins_in(primary + ".bak"), 2);
  }
  // A stale name that cannot be removed stops the backup before anything is written through it.
  std::filesystem::remove_all(folder / "saves");
  put_save(primary, farm_snapshot(1));
  ASSERT_EQ(::link(primary.c_str(), bak_tmp.c_str()), 0);
  files->clear();
  // Since the stale link cannot be cleared away, the save has to give up here; the primary still
  // holding 1 coin shows that nothing was written through the link.
  files->fail("remove", bak_tmp);
  auto& s = make_store();
  EXPECT_FALSE(s.write_save(farm_snapshot(2)));
  EXPECT_EQ(s.last_error, "Falha ao preparar cópia de segurança.");
  EXPECT_EQ(coins_in(primary), 1);
}

// The previous file is known by the size and hash of what the store last wrote or read: unchanged, it
// is not decoded and checked again; changed behind the store's back, it is, and protection follows.
TEST_F(FarmSaveStoreWriteTest, ThePreviousFileIsCheckedAgainOnlyWhenItChanged) {
  auto& s = make_store();
  ASSERT_TRUE(s.write_save(farm_snapshot(1)));
  ASSERT_TRUE(s.write_save(farm_snapshot(2)));
  EXPECT_EQ(coins_in(primary + ".bak"), 1);
  // Same size, other bytes: a hand edit that keeps the length.
  std::string edited = *contents(primary);
  const std::size_t at = edited.find("\"coins\": 2");
  ASSERT_NE(at, std::string::npos);
  // The digit sits 9 characters into the match: seven for the quoted name, then the colon and the
  // space. Turning the 2 into an x breaks the JSON but keeps the length, so comparing sizes alone
  // would take the file for unchanged; the hash has to catch it.
  edited[at + 9] = 'x';
  put(primary, edited);
  EXPECT_FALSE(s.write_save(farm_snapshot(3)));
  EXPECT_EQ(s.last_error, CHANGED);
  EXPECT_EQ(contents(primary), edited);
}

// A failing folder sync neither fails the save nor undoes it: the call returns true and the new
// primary stays. The log line is its only trace, so the capture must start before write_save.
TEST_F(FarmSaveStoreWriteTest, FailedFolderSyncOnlyWarns) {
  auto& s = make_store();
  files->fail("sync_folder", (folder / "saves").string());
  ScopedLogCapture logs;
  EXPECT_TRUE(s.write_save(farm_snapshot(4)));
  EXPECT_EQ(coins_in(primary), 4);
  EXPECT_TRUE(logs.contains("could not sync the folder"));
}

// --- new game ---

using FarmSaveStoreNewGameTest = SaveStoreTest;

// The second argument marks a confirmed new game, which may go ahead under protection where the
// plain call just before is refused. The primary is archived as raw bytes even though it does not
// parse. The former backup is kept twice, as a dated archive and as ".bak.rollback", and writing
// both new files counts as one completed write.
TEST_F(FarmSaveStoreNewGameTest, ArchivesBothFilesWritesTheNewFarmTwiceAndEndsProtection) {
  put(primary, "{ estragado");
  put_save(primary + ".bak", farm_snapshot(5));
  auto& s = make_store();
  s.is_protected = true;
  EXPECT_FALSE(s.write_save(farm_snapshot(100)));
  EXPECT_EQ(s.last_error, PROTECTED);
  ASSERT_TRUE(s.write_save(farm_snapshot(100), true));
  EXPECT_FALSE(s.is_protected);
  EXPECT_EQ(coins_in(primary), 100);
  EXPECT_EQ(coins_in(primary + ".bak"), 100);
  EXPECT_EQ(contents(primary + ".previous-1700000000"), "{ estragado");
  EXPECT_EQ(coins_in(primary + ".bak.previous-1700000000"), 5);
  EXPECT_EQ(coins_in(primary + ".bak.rollback"), 5);
  EXPECT_EQ(s.writes_completed, 1);
}

TEST_F(FarmSaveStoreNewGameTest, EveryFailingStepKeepsThePrimary) {
  struct Case {
    std::string operation;
    std::string file;
    std::string message;
  };
  // The rows follow the order of a new game: archive both files, make the rollback copy, stage the
  // new backup, rename it, then rename the primary. Here a failing copy alone stops the ".bak.tmp"
  // step, whereas a normal save also needs the link to fail.
  const std::vector<Case> cases = {
      {"copy", primary + ".previous-1700000000", "Não foi possível preservar a fazenda anterior."},
      {"copy", primary + ".bak.previous-1700000000", "Não foi possível preservar a fazenda anterior."},
      {"copy", primary + ".bak.rollback", "Não foi possível preparar recuperação da cópia anterior."},
      {"copy", primary + ".bak.tmp", "Não foi possível preparar backup da nova fazenda."},
      {"sync", primary + ".bak.tmp", "Não foi possível preparar backup da nova fazenda."},
      {"read", primary + ".bak.tmp", "Não foi possível preparar backup da nova fazenda."},
      {"rename", primary + ".bak", "Não foi possível confirmar backup da nova fazenda."},
      {"rename", primary, REPLACE_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation + " " + c.file);
    std::filesystem::remove_all(folder / "saves");
    put_save(primary, farm_snapshot(1));
    put_save(primary + ".bak", farm_snapshot(0));
    files->clear();
    files->fail(c.operation, c.file);
    auto& s = make_store();
    // Set beforehand to show that a new game which fails at any of these steps leaves protection
    // on; only a completed one lifts it.
    s.is_protected = true;
    EXPECT_FALSE(s.write_save(farm_snapshot(100), true));
    EXPECT_EQ(s.last_error, c.message);
    EXPECT_EQ(coins_in(primary), 1);
    // A failed final move puts the old backup back from the rollback copy.
    EXPECT_EQ(coins_in(primary + ".bak"), 0);
    EXPECT_TRUE(s.is_protected);
  }
}

// With no earlier backup to restore, undoing means deleting the new ".bak". If it stayed, the next
// load would find no primary, recover from that backup and bring up a farm whose save was reported
// as failed.
TEST_F(FarmSaveStoreNewGameTest, FailedMoveWithoutEarlierFilesRemovesTheNewBackup) {
  auto& s = make_store();
  files->fail("rename", primary);
  EXPECT_FALSE(s.write_save(farm_snapshot(100), true));
  EXPECT_EQ(s.last_error, REPLACE_FAILED);
  EXPECT_FALSE(exists(primary));
  EXPECT_FALSE(exists(primary + ".bak"));
  EXPECT_FALSE(exists(primary + ".bak.rollback"));
}

// With no ".bak" to copy, the rollback is taken from the primary, so its 8 coins appear both there
// and in the dated archive. No ".bak.previous-" archive is made, as there was no backup to keep.
TEST_F(FarmSaveStoreNewGameTest, OnlyThePrimaryExistingMakesItTheRollbackSource) {
  put_save(primary, farm_snapshot(8));
  auto& s = make_store();
  ASSERT_TRUE(s.write_save(farm_snapshot(100), true));
  EXPECT_EQ(coins_in(primary + ".bak.rollback"), 8);
  EXPECT_EQ(coins_in(primary + ".previous-1700000000"), 8);
  EXPECT_FALSE(exists(primary + ".bak.previous-1700000000"));
}

}  // namespace
}  // namespace brotelia
