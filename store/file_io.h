// POSIX file handling of the engine in one place: a descriptor that closes itself, opened without
// waiting on a pipe or a device and only ever on a regular file; reads and writes that retry when a
// signal interrupts them and report a short write; and errors in the user's language that name the
// table or file they concern, one way for every caller.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace store {

// Who a file error is about: a table, named by its file name (Windows-1251), or a file the user
// chose, named by its path as given.
class FileName {
  public:
    static FileName table(std::string name) { return FileName(true, std::move(name)); }
    static FileName file(std::string path) { return FileName(false, std::move(path)); }

    // "Таблица "ruslat.dbf": what." or "Файл "/home/u/out.txt": what." (UTF-8).
    std::string message(const std::string& what) const;
    [[noreturn]] void fail(const std::string& what) const;
    // what followed by the words for a failed system call's error.
    [[noreturn]] void fail(const std::string& what, int error) const;

  private:
    FileName(bool table, std::string name) : table_(table), name_(std::move(name)) {}
    bool table_;
    std::string name_;
};

// Where a file lies on its disk: the same until the file is replaced by another of its name.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

class File {
  public:
    enum class Mode {
        Read,       // an existing file, read only
        ReadWrite,  // an existing file, for changes in place
        Create,     // a new file, or one of that name emptied once it is known to be a regular file
    };

    // Opens path and refuses anything but a regular file (a pipe, a device, a folder) with a
    // message instead of waiting on it or reading it.
    File(const std::filesystem::path& path, Mode mode, FileName name);
    ~File();
    File(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File& operator=(File&&) = delete;

    const FileName& name() const { return name_; }
    FileIdentity identity() const;
    uint64_t size() const;

    // Reads size bytes at offset; returns fewer only at the end of the file.
    size_t readAt(char* data, size_t size, uint64_t offset) const;
    // Writes all size bytes at offset, or throws.
    void writeAt(const char* data, size_t size, uint64_t offset);
    void truncate(uint64_t size);
    void sync();
    // Closes the file, reporting what the close reports (a delayed write error).
    void close();

    int descriptor() const { return fd_; }

  private:
    File(int fd, FileName name);

    int fd_ = -1;
    FileName name_;
};

// The Russian words for a system call's error; never a stale or empty one.
std::string describeErrno(int error);

}  // namespace store
