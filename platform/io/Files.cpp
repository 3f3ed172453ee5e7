/*
 * Reads whole files, replaces files atomically and clears up temporary files that ended processes
 * left behind. A write goes to a uniquely named temporary beside the target and reaches the target
 * only by a rename. The temporary's name carries the writer's process id, which the clean-up later
 * parses to tell leftovers from writes still under way, so the code that builds the name and the
 * code that parses it must change together. Writes on all threads share the name counter and the
 * injected test fault, both atomic.
 */
#include "platform/io/Files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/io/BackgroundFileWriter.h"
#include "platform/io/DateTime.h"
#include "platform/io/DateTimeFormat.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

std::atomic<Files::WriteFault> injectedFault{Files::WriteFault::None};
std::atomic<unsigned> temporaryCounter{0};

// A temporary file is named ".NAME" + TemporaryMark + "PID-N", N counting this process's writes.
constexpr std::string_view TemporaryMark = ".tmp-";

// In process 1234 the first write, of "save.json", uses ".save.json.tmp-1234-0". The process id
// keeps processes apart and the counter keeps this process's threads and later writes apart, so
// two writes of one target do not meet in the same temporary.
fs::path TemporaryPath(const fs::path& folder, const fs::path& path) {
    return folder / ("." + path.filename().string() + std::string(TemporaryMark) + std::to_string(::getpid()) +
                     "-" + std::to_string(temporaryCounter.fetch_add(1)));
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that made the temporary file of this name; none when it is not one.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
    // Searches from the end, since the saved file's own name may contain the mark too. A position
    // below 2 would leave no name between the leading dot and the mark.
    const std::size_t mark = name.rfind(TemporaryMark);
    if (name.size() < 2 || name.front() != '.' || mark == std::string_view::npos || mark < 2) {
        return std::nullopt;
    }
    const std::string_view numbers = name.substr(mark + TemporaryMark.size());
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos || !AllDigits(numbers.substr(0, dash)) || !AllDigits(numbers.substr(dash + 1))) {
        return std::nullopt;
    }
    pid_t pid = 0;
    // A run of digits can still be too large for pid_t, which from_chars reports as an error. Zero
    // is refused because kill takes it to mean the caller's process group, not one process.
    auto [end, error] = std::from_chars(numbers.data(), numbers.data() + dash, pid);
    if (error != std::errc() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

// EPERM: it runs, under another user.
bool IsRunning(pid_t pid) {
    // Signal 0 delivers nothing and only tests whether the process exists. A number the system has
    // given to a new process counts as running, so the old file is kept until that process ends as
    // well.
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

std::string Describe(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

bool Injected(Files::WriteFault fault) {
    return injectedFault.load() == fault;
}

// Closes the descriptor when the write gives up early.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    // Two owners would close the same number twice, perhaps after another thread had been given it
    // for a different file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    int Close() {
        int result = ::close(_fd);
        // Cleared even when close fails, so that the destructor does not close the number again.
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

// write may take fewer bytes than it is offered, so the loop moves on by what was taken: if 6 of
// 10 bytes go through, the next call offers 4. With size 0 it succeeds without calling write.
Result WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        if (Injected(Files::WriteFault::Write)) {
            return Result::Failure(ErrorText(ENOSPC));
        }
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // A signal arrived before any byte was written, so the same bytes are offered again.
            if (errno == EINTR) {
                continue;
            }
            return Result::Failure(ErrorText(errno));
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return Result::Success();
}

// The rename is durable only once the folder entry itself reaches the disk. A folder that
// cannot be opened or synced (some file systems) still holds the new file; nothing to report.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

template <class Bytes> ValueResult<Bytes> ReadWhole(const fs::path& path) {
    // A save handed to the background writer is read back as saved, never as the file before it.
    BackgroundFileWriter::WaitForShared(path);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        if (error == ENOENT) {
            return ValueResult<Bytes>::Failure("No file at " + Describe(path));
        }
        return ValueResult<Bytes>::Failure("Could not open " + Describe(path) + ": " + ErrorText(error));
    }
    Descriptor descriptor(fd);
    struct stat info {};
    // Asks the open descriptor rather than the path, so the answer is about the very file being
    // read. A folder can be opened read-only and is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return ValueResult<Bytes>::Failure(Describe(path) + " is not a file");
    }
    Bytes bytes;
    // The size only saves reallocations. The loop runs until read returns 0, so a file that has
    // grown since is still read to its end.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    while (true) {
        ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ValueResult<Bytes>::Failure("Could not read " + Describe(path) + ": " + ErrorText(errno));
        }
        if (count == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    return ValueResult<Bytes>::Success(std::move(bytes));
}

} // namespace

Result Files::WriteAtomic(const fs::path& path, std::string_view bytes) {
    auto fail = [&path](const std::string& step, const std::string& cause) {
        return Result::Failure("Could not write " + Describe(path) + ": " + step + ": " + cause);
    };
    if (path.empty() || !path.has_filename()) {
        return Result::Failure("Could not write " + Describe(path) + ": not a file path");
    }
    // A bare file name has an empty parent path, which can be neither made nor opened; "." names
    // the same place.
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (Result made = EnsureFolder(folder); !made.ok) {
        return fail("making its folder", made.message);
    }

    // Placed in the target's own folder because rename cannot move a file from one file system to
    // another.
    fs::path temporary = TemporaryPath(folder, path);
    // The comma expression sets errno and yields -1, so the injected fault takes the same path as
    // a real failure of open. O_EXCL refuses an existing file of that name instead of writing into
    // it.
    int fd = Injected(WriteFault::CreateTemporary)
                 ? (errno = EACCES, -1)
                 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("creating a temporary file", ErrorText(errno));
    }
    Descriptor descriptor(fd);
    // The cause arrives as finished text because close and unlink may change errno. After a failed
    // Close the descriptor is already -1 and is not closed a second time.
    auto discard = [&](const std::string& step, const std::string& cause) {
        if (descriptor.Get() >= 0) {
            descriptor.Close();
        }
        ::unlink(temporary.c_str());
        return fail(step, cause);
    };

    if (Result written = WriteAll(fd, bytes.data(), bytes.size()); !written.ok) {
        return discard("writing", written.message);
    }
    // The data must be on the disk before the rename; otherwise a power cut could leave the
    // target's name on an empty or partial file.
    if (Injected(WriteFault::Flush) || ::fsync(fd) != 0) {
        return discard("flushing to disk", ErrorText(Injected(WriteFault::Flush) ? EIO : errno));
    }
    // Some file systems report a write error only at close, so the result is checked while the old
    // file is still in place.
    if (descriptor.Close() != 0) {
        return discard("closing", ErrorText(errno));
    }
    if (Injected(WriteFault::Rename) || ::rename(temporary.c_str(), path.c_str()) != 0) {
        return discard("replacing the old file", ErrorText(Injected(WriteFault::Rename) ? EXDEV : errno));
    }
    SyncFolder(folder);
    return Result::Success();
}

Result Files::WriteAtomic(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

ValueResult<std::string> Files::ReadText(const fs::path& path) {
    return ReadWhole<std::string>(path);
}

ValueResult<std::vector<std::uint8_t>> Files::ReadBytes(const fs::path& path) {
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

bool Files::IsFile(const fs::path& path) {
    // Passing an error_code keeps the call from throwing; a path that cannot be examined counts as
    // no file.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Files::IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

Result Files::EnsureFolder(const fs::path& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        return Result::Success();
    }
    fs::create_directories(path, error);
    // Kept apart from error, which still holds the reason create_directories gave for the message
    // below.
    std::error_code check;
    if (fs::is_directory(path, check)) {
        return Result::Success(); // also when another writer made it first
    }
    return Result::Failure("Could not make the folder " + Describe(path) + ": " +
                           (error ? error.message() : std::string("a file is in the way")));
}

// Only picks a name and creates nothing, so two calls within the same second return the same path
// unless the first copy has been made in between.
fs::path Files::UnreadableCopyPath(const fs::path& path) {
    const std::string base = path.filename().string() + ".unreadable-" +
                             DateTimeFormat::FormatUtc(DateTime::NowUnixMilliseconds(), "yyyyMMdd-HHmmss");
    fs::path aside = path.parent_path() / base;
    std::error_code error;
    for (int attempt = 2; fs::exists(aside, error) && attempt < 1000; ++attempt) {
        aside = path.parent_path() / (base + "-" + std::to_string(attempt));
    }
    return aside;
}

Files::LeftTemporaries Files::RemoveLeftTemporaries(const fs::path& folder) {
    LeftTemporaries left;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return left; // nothing saved there yet
    }
    // Folders that may not be opened are passed over without a fault.
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        std::optional<pid_t> owner = TemporaryOwner(entry->path().filename().string());
        std::error_code typeError;
        // is_regular_file follows links, so a link to a file would pass it; the is_symlink test
        // keeps such links from being removed.
        if (!owner || !entry->is_regular_file(typeError) || entry->is_symlink(typeError) || IsRunning(*owner)) {
            continue;
        }
        std::error_code removeError;
        // A false result without an error means that the file was already gone, and it goes into
        // neither list.
        if (fs::remove(entry->path(), removeError)) {
            left.removed.push_back(entry->path());
        } else if (removeError) {
            left.faults.push_back(Describe(entry->path()) + ": " + removeError.message());
        }
    }
    // An error ends the walk early; what was removed up to then is still reported.
    if (error) {
        left.faults.push_back(Describe(folder) + " could not be read to its end: " + error.message());
    }
    return left;
}

// Stays in force for every write in the process until it is set back to None.
void Files::InjectWriteFaultForTests(WriteFault fault) {
    injectedFault.store(fault);
}

} // namespace Platform
