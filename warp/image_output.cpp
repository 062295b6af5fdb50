/* Picture files written through a temporary file that replaces the target
 * only when complete. */
#include "image_internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

namespace zam_image {

namespace {

#ifdef _WIN32
int process_id() { return _getpid(); }

/* rename does not replace an existing file on Windows. */
bool replace_file(const std::string &from, const std::string &to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

/* A new file that did not exist before, or null (errno EEXIST when the name is taken). */
std::FILE *create_new(const std::string &path, const struct stat *) {
  const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE *f = _fdopen(fd, "wb");
  if (!f) _close(fd);
  return f;
}

/* Whether the target is a regular file that this process may replace. */
bool replaceable(const std::string &path, struct stat *st, bool *exists) {
  *exists = stat(path.c_str(), st) == 0;
  return !*exists || (st->st_mode & S_IFMT) == S_IFREG;
}
#else
int process_id() { return static_cast<int>(getpid()); }

bool replace_file(const std::string &from, const std::string &to) { return std::rename(from.c_str(), to.c_str()) == 0; }

/* A new file that did not exist before, with the permissions of the file it
 * will replace (when there is one), or null. */
std::FILE *create_new(const std::string &path, const struct stat *old) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return nullptr;
  if (old) (void)fchmod(fd, old->st_mode & 07777);
  std::FILE *f = fdopen(fd, "wb");
  if (!f) close(fd);
  return f;
}

/* A link is not followed: replacing it would cut it. A file this process may
 * not write stays refused, as writing in place would refuse it. */
bool replaceable(const std::string &path, struct stat *st, bool *exists) {
  *exists = lstat(path.c_str(), st) == 0;
  if (!*exists) return true;
  return S_ISREG(st->st_mode) && access(path.c_str(), W_OK) == 0;
}
#endif

}  // namespace

OutputFile::OutputFile(const char *path) {
  if (!path) return;
  target_ = path;
  struct stat st;
  bool exists = false;
  if (replaceable(target_, &st, &exists)) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 16 && !f_; ++attempt) {
      temp_ = target_ + "." + std::to_string(process_id()) + "-" + std::to_string(counter++) + ".tmp";
      errno = 0;
      f_ = create_new(temp_, exists ? &st : nullptr);
      if (!f_ && errno != EEXIST) break;
    }
    if (!f_) temp_.clear();
  }
  if (!f_) f_ = std::fopen(path, "wb");
}

OutputFile::~OutputFile() {
  if (f_) std::fclose(f_);
  if (!temp_.empty()) std::remove(temp_.c_str());
}

bool OutputFile::commit() {
  if (!f_) return false;
  bool ok = std::fflush(f_) == 0 && !std::ferror(f_);
  if (std::fclose(f_) != 0) ok = false;
  f_ = nullptr;
  if (temp_.empty()) return ok;
  if (ok) ok = replace_file(temp_, target_);
  if (ok)
    temp_.clear();
  else
    std::remove(temp_.c_str());
  temp_.clear();
  return ok;
}

}  // namespace zam_image

extern "C" int imgOutputWritable(const char *path) {
  if (!path || !*path) {
    errno = ENOENT;
    return 0;
  }
  struct stat st;
  if (stat(path, &st) == 0) {
    if ((st.st_mode & S_IFMT) == S_IFDIR) {
      errno = EISDIR;
      return 0;
    }
    /* Opening a pipe for writing would wait for a reader. */
    if ((st.st_mode & S_IFMT) != S_IFREG) return 1;
    /* Appending changes nothing in the file. */
    std::FILE *f = std::fopen(path, "ab");
    if (!f) return 0;
    std::fclose(f);
    return 1;
  }
  std::FILE *f = zam_image::create_new(path, nullptr);
  if (!f) return 0;
  std::fclose(f);
  std::remove(path);
  return 1;
}
