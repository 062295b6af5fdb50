/* What every picture writer does with the file it replaces: a failed write
 * leaves the previous file whole, a successful one replaces it, and neither
 * leaves anything else in the folder. */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "image.h"
#include "test_image_util.h"

#if defined(__linux__)
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace imgtest;

namespace {

struct Writer {
  const char *name;
  int (*write)(const char *, const Image *);
  const char *failure; /* the writer's own message for a failed write */
};

const Writer kWriters[] = {
    {"bmp", imgWriteBMP, "put24bits: Disk full."},
    {"pfm", imgWritePFM, "write failed"},
    {"tga", imgWriteTGA, "write failed"},
};

/* A picture whose file takes several kilobytes in every format. */
Image *grey_picture() {
  Image *img = imgNew(64, 64, 3);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) imgPutPixel(img, x, y, 0.5f, 0.25f, 0.75f);
  return img;
}

TEST(ImageOutput, WritingOverAnExistingFileReplacesIt) {
  /* Also where renaming over a file is not allowed (Windows). */
  ImageGuard img(grey_picture());
  for (const Writer &w : kWriters) {
    TempFile target((std::string(".") + w.name).c_str());
    TempFile fresh((std::string(".") + w.name).c_str());
    write_file(target.name(), Bytes(100000, 7)); /* longer than the new file */
    capture([&] {
      EXPECT_EQ(w.write(target.path(), img.get()), 1) << w.name;
      EXPECT_EQ(w.write(fresh.path(), img.get()), 1) << w.name;
    });
    const Bytes written = read_file(target.name());
    EXPECT_GT(written.size(), 4096u) << w.name;
    EXPECT_EQ(written, read_file(fresh.name())) << w.name;
  }
}

#if defined(__linux__)

/* A new empty folder, removed with its files when the test ends. */
class Folder {
 public:
  Folder() {
    char name[] = "imgtest_folder_XXXXXX";
    const char *made = mkdtemp(name);
    if (made) path_ = made;
  }
  ~Folder() {
    for (const std::string &f : entries()) std::remove((path_ + "/" + f).c_str());
    rmdir(path_.c_str());
  }
  const std::string &path() const { return path_; }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    DIR *dir = opendir(path_.c_str());
    if (!dir) return names;
    while (dirent *e = readdir(dir)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(dir);
    return names;
  }

 private:
  std::string path_;
};

/* Runs the writer in a child process whose files may not grow beyond a few
 * hundred bytes (SIGXFSZ ignored, so the write fails with EFBIG instead of
 * ending the process, even for root); returns what the writer returned. */
int write_with_size_limit(const Writer &w, const std::string &path, const Image *img) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    limit.rlim_cur = limit.rlim_max = 300;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(99);
    const int r = w.write(path.c_str(), img);
    std::fflush(stdout);
    _exit(r);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(ImageOutput, FailedWriteLeavesThePreviousFileWhole) {
  ImageGuard img(grey_picture());
  for (const Writer &w : kWriters) {
    Folder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string target = folder.path() + "/picture." + w.name;
    const Bytes old = {'o', 'l', 'd', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    write_file(target, old);

    Captured s = capture([&] { EXPECT_EQ(write_with_size_limit(w, target, img.get()), 0) << w.name; });
    EXPECT_NE(s.err.find(w.failure), std::string::npos) << w.name << ": " << s.err;
    EXPECT_EQ(read_file(target), old) << w.name;
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"picture." + std::string(w.name)}) << w.name;
  }
}

TEST(ImageOutput, SuccessfulWriteLeavesNothingElseInTheFolder) {
  ImageGuard img(grey_picture());
  for (const Writer &w : kWriters) {
    Folder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string target = folder.path() + "/picture." + w.name;
    const std::string fresh = folder.path() + "/fresh." + w.name;
    write_file(target, Bytes(100000, 7));
    capture([&] {
      EXPECT_EQ(w.write(target.c_str(), img.get()), 1) << w.name;
      EXPECT_EQ(w.write(fresh.c_str(), img.get()), 1) << w.name;
    });
    std::vector<std::string> names = folder.entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fresh." + std::string(w.name), "picture." + std::string(w.name)}))
        << w.name;
  }
}

TEST(ImageOutput, DeviceTargetsAreWrittenInPlace) {
  /* /dev/full cannot take the data and is not replaced by a regular file;
   * /dev/null takes everything. */
  ImageGuard img(grey_picture());
  for (const Writer &w : kWriters) {
    Captured s = capture([&] {
      EXPECT_EQ(w.write("/dev/full", img.get()), 0) << w.name;
      EXPECT_EQ(w.write("/dev/null", img.get()), 1) << w.name;
    });
    EXPECT_NE(s.err.find(w.failure), std::string::npos) << w.name << ": " << s.err;
    struct stat st;
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
}

#endif

}  // namespace
