// Loading and saving the play record file in the settings folder.
#include "play_record_file.h"

#include <system_error>

namespace korvelix {
namespace {

// Moves a refused file aside and says why it was refused, and where it went; `problem`
// gets the same as data.
std::string refusal(const std::filesystem::path& folder, const PlayRecordParse& parse,
                    std::optional<FileProblem>& problem) {
  const std::filesystem::path file = folder / play_record_file_name;
  std::string why = "Cannot read file \"" + file.string() + "\". " + parse.error.value_or("");
  // The parser may give no data for its error, so an empty FileProblem stands in: the problem is
  // then set whenever the text is. The path is added here because the parser gets only bytes.
  problem = parse.problem.value_or(FileProblem{});
  problem->file = file.string();
  std::error_code error;
  // With an error code this rename doesn't throw. If it fails, the broken file keeps its name and
  // the message leaves out where it went.
  std::filesystem::rename(file, folder / play_record_refused_name, error);
  if (!error) {
    why += "\nKept as \"" + (folder / play_record_refused_name).string() + "\".";
    problem->kept_as = (folder / play_record_refused_name).string();
  }
  return why;
}

}  // namespace

PlayRecordLoad load_play_record(const std::filesystem::path& folder) {
  PlayRecordLoad load;
  const std::filesystem::path file = folder / play_record_file_name;
  std::error_code error;
  // The link itself is tested, not its target, so a dangling link counts as present and goes on to
  // the read instead of passing for a first start.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return load;

  SmallFileRead read = read_small_file(file, play_record_file_cap);
  // This returns before refusal() can run, which is what keeps an unreadable file from being
  // moved.
  if (read.error) {
    load.error = std::move(read.error);
    load.problem = std::move(read.problem);
    load.unreadable = true;
    return load;
  }
  PlayRecordParse parse = parse_play_record(read.bytes);
  if (!parse.contents) {
    load.error = refusal(folder, parse, load.problem);
    return load;
  }
  load.contents = std::move(*parse.contents);
  load.game_refused = std::move(parse.game_refused);
  return load;
}

// Nothing is read or merged first, so games another copy has added since the load would be lost;
// update_play_record keeps them.
SaveResult save_play_record(const std::filesystem::path& folder,
                            const PlayRecordContents& contents) {
  return save_small_file(folder, play_record_file_name, play_record_temp_name,
                         play_record_bytes(contents));
}

PlayRecordUpdate update_play_record(const std::filesystem::path& folder,
                                    const RecordChanges& changes) {
  PlayRecordUpdate update;
  update.result = update_small_file(
      folder, play_record_file_name, play_record_temp_name, play_record_file_cap,
      [&](const SmallFileRead& now, std::string& why_not) -> std::optional<std::string> {
        PlayRecordContents in_file;
        // A missing file also skips the parse below, leaving in_file empty, so the changes start a
        // new record.
        if (now.error && !now.missing) {
          why_not = *now.error;
          update.unread = now.problem;
          return std::nullopt;
        }
        if (!now.missing) {
          PlayRecordParse parse = parse_play_record(now.bytes);
          if (parse.contents) {
            in_file = std::move(*parse.contents);
          } else {
            // Broken since this copy read it: kept aside as at start, never merged into.
            update.refused = refusal(folder, parse, update.refused_problem);
            // The name is tested again because the move may have failed. Saving then would
            // overwrite the sole copy of the broken file, so the update gives up; once the name is
            // free, the changes go into an empty record.
            std::error_code error;
            const auto status =
                std::filesystem::symlink_status(folder / play_record_file_name, error);
            if (std::filesystem::exists(status)) {
              why_not = *update.refused;
              return std::nullopt;
            }
          }
        }
        // Filled before the bytes are written, so it describes the file only if the result reports
        // a save.
        update.contents = merge_play_record(std::move(in_file), changes);
        return play_record_bytes(update.contents);
      });
  return update;
}

}  // namespace korvelix
