// Loading the wave player's module; see sound_module.h.
#include "sound_module.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvelix {
namespace {

// Reads exactly `size` bytes at `offset`; false on a short read or an error.
bool read_at(int fd, void* into, std::size_t size, off_t offset) {
  auto* bytes = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = ::pread(fd, bytes, size, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
    offset += got;
  }
  return true;
}

// Whether the dynamic symbol table, found through the section headers, defines the
// function `name`. Sizes are checked against the file's before anything is read.
bool exports_function(int fd, const ElfW(Ehdr) & header, std::uint64_t file_size,
                      const char* name) {
  if (header.e_shentsize != sizeof(ElfW(Shdr)) || header.e_shnum == 0) return false;
  const std::uint64_t table_size = std::uint64_t{header.e_shnum} * sizeof(ElfW(Shdr));
  if (header.e_shoff > file_size || table_size > file_size - header.e_shoff) return false;
  std::vector<ElfW(Shdr)> sections(header.e_shnum);
  if (!read_at(fd, sections.data(), table_size, static_cast<off_t>(header.e_shoff))) return false;
  const auto within_file = [file_size](const ElfW(Shdr) & section) {
    return section.sh_offset <= file_size && section.sh_size <= file_size - section.sh_offset;
  };
  for (const ElfW(Shdr) & symbols : sections) {
    if (symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize != sizeof(ElfW(Sym)) ||
        symbols.sh_link >= sections.size() || !within_file(symbols)) {
      continue;
    }
    const ElfW(Shdr)& names = sections[symbols.sh_link];
    if (names.sh_type != SHT_STRTAB || !within_file(names)) continue;
    std::vector<ElfW(Sym)> table(symbols.sh_size / sizeof(ElfW(Sym)));
    std::string text(names.sh_size, '\0');
    if (!read_at(fd, table.data(), table.size() * sizeof(ElfW(Sym)),
                 static_cast<off_t>(symbols.sh_offset)) ||
        !read_at(fd, text.data(), text.size(), static_cast<off_t>(names.sh_offset))) {
      return false;
    }
    // ELF64_ST_TYPE is ELF32_ST_TYPE: the type is the low four bits either way.
    for (const ElfW(Sym) & symbol : table) {
      if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(symbol.st_info) != STT_FUNC ||
          symbol.st_name >= text.size()) {
        continue;
      }
      if (std::strcmp(text.c_str() + symbol.st_name, name) == 0) return true;
    }
  }
  return false;
}

}  // namespace

bool loadable_module_file(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const auto file_size = static_cast<std::uint64_t>(info.st_size);
  ElfW(Ehdr) header{};
  if (!read_at(fd, &header, sizeof header, 0)) return false;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
      header.e_type != ET_DYN || header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0) {
    return false;
  }
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  const std::uint64_t table_size = std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
  if (header.e_phoff > file_size || table_size > file_size - header.e_phoff) return false;
  if (!read_at(fd, segments.data(), table_size, static_cast<off_t>(header.e_phoff))) return false;
  bool loads = false;
  for (const ElfW(Phdr) & segment : segments) {
    if (segment.p_type != PT_LOAD) continue;
    loads = true;
    // The loader maps each segment's file part; a page of it past the file's end is a bus
    // error at the first touch, inside dlopen.
    if (segment.p_offset > file_size || segment.p_filesz > file_size - segment.p_offset) {
      return false;
    }
  }
  // Another library is never loaded: its constructors would run, and its exit handlers
  // outlive an unloading.
  return loads && exports_function(fd, header, file_size, kSoundModuleEntry);
}

std::unique_ptr<SoundPlayer> load_sound_module(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kSoundModuleName;
  // O_NONBLOCK: a named pipe in the module's place must not wait for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // The loader is given the very file that was checked, by its descriptor, so the name
  // cannot be pointed at another file in between.
  void* module = nullptr;
  if (loadable_module_file(fd)) {
    const std::string opened = "/proc/self/fd/" + std::to_string(fd);
    module = ::dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  ::close(fd);
  if (module == nullptr) {
    // dlopen keeps its reason for dlerror; nobody asks, so it goes.
    ::dlerror();
    return nullptr;
  }
  using Entry = SoundPlayer* (*)();
  const auto entry = reinterpret_cast<Entry>(::dlsym(module, kSoundModuleEntry));
  if (entry == nullptr) return nullptr;
  // Kept loaded for the rest of the run: the player's code lives in it.
  return std::unique_ptr<SoundPlayer>(entry());
}

}  // namespace korvelix
