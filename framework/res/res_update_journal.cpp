// The journal file is one header line and a JSON body:
//
//   res-update-journal 1 <CRC-32 of the body, 8 hex digits>
//   {"Moves":["res/a.bundle","res/ui/b.bundle","res_list.txt","version.txt"]}
//
// The moves are paths relative to the version folder; each comes from the same path below
// "res_staging/". The checksum tells a damaged journal from a whole one: the atomic write never
// leaves a torn file, so a mismatch means the disk changed it, and such a journal is dropped.
#include "framework/res/res_update_journal.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "framework/res/res_helper.h"

namespace Framework {

namespace {

// The trailing space is part of the header, so the checksum digits begin at offset 21 with no
// separator to skip. Encode and Decode both take their offsets from these two constants.
constexpr std::string_view kHeader = "res-update-journal 1 ";
constexpr std::size_t kChecksumDigits = 8;

// The text has a fixed width because %08lx pads with zeros: a CRC of 0x1a2b gives "00001a2b".
// Decode compares it as text, so the lower-case digits are part of the format.
std::string Checksum(std::string_view body) {
  const uLong crc =
      crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  char digits[kChecksumDigits + 1];
  // uLong may be 64 bits wide; the mask keeps the value to the eight digits that the buffer holds
  // beside its terminator.
  std::snprintf(digits, sizeof digits, "%08lx", crc & 0xffffffffUL);
  return digits;
}

// One bad entry rejects the whole list, since carrying out part of an update would mix old and new
// files. An empty "Moves" array is valid and gives an empty list, which differs from no list.
std::optional<std::vector<Engine::RelativePath>> ReadMoves(std::string_view body) {
  // With exceptions turned off, text that is not JSON parses to a discarded value, which the
  // is_object test below then refuses.
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (!json.is_object() || !json.contains("Moves") || !json["Moves"].is_array()) return {};
  const auto staging = Engine::RelativePath::Parse(ResUpdateJournal::StagingFolderName);
  std::vector<Engine::RelativePath> moves;
  std::set<Engine::RelativePath> seen;
  for (const nlohmann::json& entry : json["Moves"]) {
    if (!entry.is_string()) return {};
    auto path = Engine::RelativePath::Parse(entry.get<std::string>());
    // A source inside staging would be looked up in a staging folder nested in itself, and a move
    // onto the journal's own name would overwrite the record that recovery depends on.
    if (!path || path->IsWithin(*staging) || path->Str() == ResUpdateJournal::FileName) return {};
    if (!seen.insert(*path).second) return {};
    moves.push_back(std::move(*path));
  }
  return moves;
}

using ERecovery = ResUpdateJournal::ERecovery;

void Report(ERecovery outcome, const std::string& detail) {
  switch (outcome) {
    case ERecovery::Nothing: return;
    case ERecovery::Cleaned:
      Engine::Console::Log("Hot update: removed staged files that no journal names");
      return;
    case ERecovery::Completed:
      Engine::Console::Log("Hot update: completed the update an earlier run had committed");
      return;
    case ERecovery::Discarded:
      Engine::Console::LogWarning(
          "Hot update: dropped a damaged update journal and its staged "
          "files; the installed resources stay in use");
      return;
    case ERecovery::Failed:
      Engine::Console::LogError("Hot update: cannot complete the committed update (" + detail +
                                "); it is tried again at the next start");
      return;
  }
}

// `outcome` when `done` succeeded, otherwise Failed; reported either way.
ERecovery Outcome(ERecovery outcome, const Engine::IoResult<void>& done) {
  // The success value the caller proposes holds only if the disk work went through; a failure
  // replaces it, and its message becomes the detail of the error line.
  if (!done) outcome = ERecovery::Failed;
  Report(outcome, done ? std::string() : done.Error().Message());
  return outcome;
}

}  // namespace

ResUpdateJournal::ResUpdateJournal(const Engine::DataFolder& folder,
                                   Engine::RelativePath versionFolder)
    : mFolder(&folder), mVersionFolder(std::move(versionFolder)) {}

// For the entry "res/a.bundle" this gives "res_staging/res/a.bundle" below the version folder.
Engine::RelativePath ResUpdateJournal::StagedPath(const Engine::RelativePath& entry) const {
  return StagingPath() / entry;
}

// Tests existence only, so a damaged journal is pending too until Recover has read and judged it.
bool ResUpdateJournal::Pending() const {
  return mFolder->Exists(JournalPath());
}

// Every entry must already be staged, because Apply skips a missing source without an error. The
// entries must also pass the checks in ReadMoves, or a later Recover discards the journal instead
// of completing it.
Engine::IoResult<void> ResUpdateJournal::Write(
    std::span<const Engine::RelativePath> entries) const {
  return mFolder->WriteText(JournalPath(), Encode(entries));
}

Engine::IoResult<void> ResUpdateJournal::Apply(
    std::span<const Engine::RelativePath> entries) const {
  // Each folder is synced once after all its renames; the journal, removed only after that,
  // redoes whatever a power loss undid.
  std::set<Engine::RelativePath> folders;
  for (const Engine::RelativePath& entry : entries) {
    const Engine::RelativePath staged = StagedPath(entry);
    // After a kill between the moves of a.bundle and b.bundle, the second run finds no staged
    // a.bundle, passes over it and goes on with b.bundle.
    if (!mFolder->Exists(staged)) continue;
    const Engine::RelativePath target = InVersionFolder(entry);
    // Returning here leaves the journal and the remaining staged files in place, so Recover can
    // resume from this entry.
    if (auto moved = mFolder->MoveUnsynced(staged, target); !moved) return moved;
    // A rename changes two directories, the one that gains the name and the one that loses it, so
    // both need a sync. The set reduces many files in one folder to a single sync.
    folders.insert(target.Parent());
    folders.insert(staged.Parent());
  }
  for (const Engine::RelativePath& folder : folders) {
    if (auto synced = mFolder->SyncDirectory(folder); !synced) return synced;
  }
  return Discard();
}

// An absent folder counts as success, which lets Discard run again after an interrupted cleanup.
Engine::IoResult<void> ResUpdateJournal::RemoveStaging() const {
  if (!mFolder->Exists(StagingPath())) return {};
  return mFolder->DeleteDirectory(StagingPath());
}

// The journal goes first: once it is gone, staging is garbage whatever is left of it.
Engine::IoResult<void> ResUpdateJournal::Discard() const {
  if (Pending()) {
    // If the journal cannot be deleted, staging is kept too, so the journal is not left behind
    // without the files it names.
    if (auto deleted = mFolder->DeleteFile(JournalPath()); !deleted) return deleted;
  }
  return RemoveStaging();
}

ResUpdateJournal::ERecovery ResUpdateJournal::Recover() const {
  const ERecovery outcome = RecoverJournal();
  // After a failure nothing more is removed, and the folder stays as it is for the next attempt.
  if (outcome == ERecovery::Failed) return outcome;
  // Failing to remove leftovers is only a warning; it does not change the outcome, because the
  // installed files are already settled by then.
  if (auto removed = mFolder->RemoveLeftovers(mVersionFolder); !removed) {
    Engine::Console::LogWarning("Hot update: " + removed.Error().Message());
  }
  return outcome;
}

ResUpdateJournal::ERecovery ResUpdateJournal::RecoverJournal() const {
  if (!Pending()) {
    if (!mFolder->Exists(StagingPath())) return ERecovery::Nothing;
    // Without a journal the update never reached its commit point, so the staged files may be
    // incomplete and are removed rather than installed.
    return Outcome(ERecovery::Cleaned, RemoveStaging());
  }
  auto text = mFolder->ReadText(JournalPath());
  // A read error says nothing about the content, so the journal is kept for another try; only text
  // that was read and then refused by Decode is discarded.
  if (!text) return Outcome(ERecovery::Failed, text.Error());
  auto entries = Decode(*text);
  if (!entries) return Outcome(ERecovery::Discarded, Discard());
  return Outcome(ERecovery::Completed, Apply(*entries));
}

ResUpdateJournal::ERecovery ResUpdateJournal::RecoverCurrentBuild() {
  const Engine::DataFolder& folder = Engine::Application::Current()->GetDataFolder();
  const std::filesystem::path versionFolder =
      std::filesystem::path(ResHelper::GetPersistentDataAssetPath("")).parent_path();
  auto relative = folder.RelativeTo(versionFolder);
  if (!relative) return Outcome(ERecovery::Failed, relative.Error());
  return ResUpdateJournal(folder, *relative).Recover();
}

// The checksum covers the body exactly as dumped, and no newline follows it. Any later change to
// the bytes, even added white space, makes Decode refuse the text. The array keeps the order of
// the entries, which is the order Apply moves them in.
std::string ResUpdateJournal::Encode(std::span<const Engine::RelativePath> entries) {
  nlohmann::json moves = nlohmann::json::array();
  for (const Engine::RelativePath& entry : entries) moves.push_back(entry.Str());
  const std::string body = nlohmann::json{{"Moves", moves}}.dump();
  return std::string(kHeader) + Checksum(body) + "\n" + body;
}

std::optional<std::vector<Engine::RelativePath>> ResUpdateJournal::Decode(std::string_view text) {
  // The offset of the newline: 21 header characters plus 8 digits give 29, so the body starts at
  // 30.
  const std::size_t headerEnd = kHeader.size() + kChecksumDigits;
  // The size test comes first because it makes the index 29 valid.
  if (text.size() <= headerEnd || !text.starts_with(kHeader) || text[headerEnd] != '\n') return {};
  const std::string_view body = text.substr(headerEnd + 1);
  if (text.substr(kHeader.size(), kChecksumDigits) != Checksum(body)) return {};
  return ReadMoves(body);
}

Engine::RelativePath ResUpdateJournal::InVersionFolder(const Engine::RelativePath& entry) const {
  return mVersionFolder / entry;
}

Engine::RelativePath ResUpdateJournal::JournalPath() const {
  // The parse result is dereferenced unchecked, which holds only while the constant is a valid
  // relative path; the same goes for StagingPath.
  return mVersionFolder / *Engine::RelativePath::Parse(FileName);
}

Engine::RelativePath ResUpdateJournal::StagingPath() const {
  return mVersionFolder / *Engine::RelativePath::Parse(StagingFolderName);
}

}  // namespace Framework
