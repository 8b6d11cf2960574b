// Reading a small file whole with a cap, and saving one through a temporary file and a
// rename under the folder's lock.
#include "small_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

namespace korvelix {

namespace {

SaveResult failure(SaveOutcome outcome, const std::string& what, int error) {
  return {outcome, what + ": " + std::strerror(error)};
}

bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// Writes the complete temporary file. On failure removes what was made and returns the
// system's error number, with `what` saying which step failed; 0 when written.
int write_temp_file(const std::filesystem::path& temp, const std::string& bytes,
                    std::string& what) {
  constexpr mode_t read_only = S_IRUSR | S_IRGRP | S_IROTH;
  // O_EXCL: the stale file was just removed, so an entry here now belongs to someone else
  // (another copy of the program, or a planted link) and must not be written through.
  const int fd =
      ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, read_only);
  if (fd < 0) {
    what = "cannot create " + temp.string();
    return errno;
  }
  int error = 0;
  if (!write_all(fd, bytes)) {
    error = errno;
    what = "cannot write " + temp.string();
  } else if (::fchmod(fd, read_only) != 0) {
    // The creation mode went through the umask; this makes it exactly 0444.
    error = errno;
    what = "cannot make " + temp.string() + " read-only";
  } else if (::fsync(fd) != 0) {
    error = errno;
    what = "cannot flush " + temp.string();
  }
  if (::close(fd) != 0 && error == 0) {
    error = errno;
    what = "cannot close " + temp.string();
  }
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

// Makes the rename itself durable. Some file systems cannot flush a folder; the rename
// has already happened, so that is no failure of the save.
void flush_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Another copy of the program holds the lock only for the few steps of its own save; one
// that holds it longer is stopped or hung, and this save gives up rather than hang the
// closing window.
constexpr auto kLockPatience = std::chrono::seconds(3);

// The exclusive lock of the settings folder, held from the removal of a stale temporary
// file to the rename. It is an flock on the folder's own descriptor, so it adds no file,
// and the kernel drops it when the process ends, however it ends.
class FolderLock {
 public:
  // Waits for the lock. A folder that cannot be opened for reading, or a file system
  // without flock, is saved as before, without the lock.
  explicit FolderLock(const std::filesystem::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    const auto give_up = std::chrono::steady_clock::now() + kLockPatience;
    for (;;) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      if (errno != EWOULDBLOCK && errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
      if (std::chrono::steady_clock::now() >= give_up) {
        timed_out_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Another process kept the lock for longer than kLockPatience.
  bool timed_out() const { return timed_out_; }

 private:
  int fd_;
  bool timed_out_ = false;
};

std::string open_error(const std::filesystem::path& file, int error) {
  return "Cannot open file \"" + file.string() + "\". " + std::strerror(error);
}

std::string read_error(const std::filesystem::path& file, const std::string& reason) {
  return "Cannot read file \"" + file.string() + "\". " + reason;
}

// Closes the descriptor whichever way the read ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads at most `cap` + 1 bytes, so that a file over the cap shows itself whatever its
// size says; an error number, or 0.
int read_capped(int fd, std::size_t cap, std::string& bytes) {
  char buffer[4096];
  while (bytes.size() <= cap) {
    const std::size_t wanted = std::min(sizeof buffer, cap + 1 - bytes.size());
    const ssize_t got = ::read(fd, buffer, wanted);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      return 0;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

}  // namespace

SmallFileRead read_small_file(const std::filesystem::path& file, std::size_t cap) {
  SmallFileRead result;
  // O_NONBLOCK: opening a named pipe must not wait for a writer. It changes nothing for
  // a regular file, the only kind that is read.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    const int error = errno;
    result.missing = error == ENOENT;
    result.error = open_error(file, error);
    result.problem =
        FileProblem{.fault = FileFault::cannot_open, .file = file.string(), .system_error = error};
    return result;
  }
  // The checks look at what was opened, not at the name, which may change meanwhile.
  struct stat info {};
  const auto fail = [&](FileFault fault, const std::string& reason, int error = 0) {
    result.error = read_error(file, reason);
    result.problem =
        FileProblem{.fault = fault, .file = file.string(), .system_error = error, .cap = cap};
    return result;
  };
  if (::fstat(fd.get(), &info) != 0) {
    const int error = errno;
    return fail(FileFault::cannot_read, std::strerror(error), error);
  }
  if (!S_ISREG(info.st_mode)) return fail(FileFault::not_regular, "Not a regular file");
  const std::string too_large = "Larger than " + std::to_string(cap) + " bytes";
  if (info.st_size > static_cast<off_t>(cap)) return fail(FileFault::too_large, too_large);
  std::string bytes;
  if (const int error = read_capped(fd.get(), cap, bytes); error != 0) {
    return fail(FileFault::cannot_read, std::strerror(error), error);
  }
  // The file grew after fstat.
  if (bytes.size() > cap) return fail(FileFault::too_large, too_large);
  result.bytes = std::move(bytes);
  return result;
}

namespace {

// The steps of a save that come after the lock is taken.
SaveResult write_locked(const std::filesystem::path& temp, const std::filesystem::path& file,
                        const std::string& bytes) {
  // A read-only leftover of an interrupted save goes too: unlinking needs only the
  // folder's permission, not the file's.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
    const int error = errno;
    return failure(SaveOutcome::temp_not_written, "cannot remove " + temp.string(), error);
  }

  std::string what;
  if (const int error = write_temp_file(temp, bytes, what); error != 0) {
    return failure(SaveOutcome::temp_not_written, what, error);
  }

  // rename() replaces the destination atomically, read-only or not.
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return failure(SaveOutcome::rename_failed,
                   "cannot rename " + temp.string() + " to " + file.string(), error);
  }
  flush_folder(file.parent_path());
  return {};
}

std::optional<SaveResult> make_folder(const std::filesystem::path& folder) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (!made) return std::nullopt;
  return SaveResult{SaveOutcome::temp_not_written,
                    "cannot create " + folder.string() + ": " + made.message()};
}

SaveResult lock_timed_out(const std::filesystem::path& folder) {
  return {SaveOutcome::temp_not_written, "another process keeps " + folder.string() + " locked"};
}

}  // namespace

SaveResult save_small_file(const std::filesystem::path& folder, std::string_view file_name,
                           std::string_view temp_name, const std::string& bytes) {
  if (auto failed = make_folder(folder)) return *failed;
  // Without the lock, a second copy saving at the same moment would remove this copy's
  // temporary file as stale, or rename it half written.
  const FolderLock lock(folder);
  if (lock.timed_out()) return lock_timed_out(folder);
  return write_locked(folder / temp_name, folder / file_name, bytes);
}

SaveResult update_small_file(const std::filesystem::path& folder, std::string_view file_name,
                             std::string_view temp_name, std::size_t cap,
                             const SmallFileMerge& merge) {
  if (auto failed = make_folder(folder)) return *failed;
  const FolderLock lock(folder);
  if (lock.timed_out()) return lock_timed_out(folder);
  const std::filesystem::path file = folder / file_name;
  std::string refusal;
  const std::optional<std::string> bytes = merge(read_small_file(file, cap), refusal);
  if (!bytes) return {SaveOutcome::left_unread, refusal};
  return write_locked(folder / temp_name, file, *bytes);
}

}  // namespace korvelix
