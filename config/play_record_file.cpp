// Loading and saving the play record file in the settings folder.
#include "play_record_file.h"

#include <system_error>

namespace korvelix {

PlayRecordLoad load_play_record(const std::filesystem::path& folder) {
  PlayRecordLoad load;
  const std::filesystem::path file = folder / play_record_file_name;
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return load;

  SmallFileRead read = read_small_file(file, play_record_file_cap);
  if (read.error) {
    load.error = std::move(read.error);
    return load;
  }
  PlayRecordParse parse = parse_play_record(read.bytes);
  if (!parse.contents) {
    load.error = "Cannot read file \"" + file.string() + "\". " + parse.error.value_or("");
    std::filesystem::rename(file, folder / play_record_refused_name, error);
    if (!error)
      load.error->append("\nKept as \"" + (folder / play_record_refused_name).string() + "\".");
    return load;
  }
  load.contents = std::move(*parse.contents);
  load.game_refused = std::move(parse.game_refused);
  return load;
}

SaveResult save_play_record(const std::filesystem::path& folder,
                            const PlayRecordContents& contents) {
  return save_small_file(folder, play_record_file_name, play_record_temp_name,
                         play_record_bytes(contents));
}

}  // namespace korvelix
