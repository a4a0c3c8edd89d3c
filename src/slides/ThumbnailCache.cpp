// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/ThumbnailCache.h"

#include "imaging/JpegEncoder.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "slides/CacheFolders.h"
#include "slides/ThumbnailCheck.h"
#include "slides/ThumbnailPath.h"
#include "slides/ThumbnailPicture.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace {

constexpr int ThumbnailQuality = 90;
// An 88 x 88 JPEG takes some tens of kilobytes; a larger file in its place is not read at all.
constexpr long long MaxThumbnailBytes = 1 << 20;
// What a worker takes of the address space before any picture: its stack and the C library's
// heap of its own, reserved whole at its first allocation.
constexpr long long WorkerAddressSpace = 72ll << 20;
// Thumbnails show which pictures a user has: they are the user's alone.
constexpr unsigned ThumbnailMode = 0600;

// The bytes of a regular file that fit a thumbnail, read from its descriptor.
std::optional<std::string> ReadSmallFile(int fd, const struct stat& info)
{
    if (!S_ISREG(info.st_mode) || info.st_size > MaxThumbnailBytes) return std::nullopt;
    std::string bytes(size_t(info.st_size), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        got += size_t(n);
    }
    return bytes;
}

// The cores this process may run on, not all the machine's: under taskset or a cgroup's CPU set,
// more workers than cores only take turns, and starve the window's own thread of its share.
int UsableCores()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

}  // namespace

TThumbnailCache::TThumbnailCache(std::string cacheRoot) : cacheRoot_(std::move(cacheRoot)) {}

TThumbnailCache::~TThumbnailCache()
{
    CancelPrefetch();
    JoinWorkers();
}

std::optional<TThumbnailCache::FileStamp> TThumbnailCache::Stamp(const std::string& fileName)
{
    struct stat info {};
    if (stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return StampOf(info);
}

TThumbnailCache::FileStamp TThumbnailCache::StampOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

TThumbnailCache::Outcome TThumbnailCache::Resolve(const std::string& cacheRoot, TMemoryBudget& budget,
                                                  const std::string& fullPath, const std::string& cacheFile,
                                                  bool autoRotate, const std::optional<Outcome>& known,
                                                  bool readFresh)
{
    Outcome outcome;
    outcome.autoRotate = autoRotate;
    const std::string marker = thumbnailpath::RuleMarker(autoRotate);
    const std::optional<FileStamp> picture = Stamp(fullPath);
    if (!picture) return outcome;
    outcome.picture = picture;
    // Only the times of a fresh file are taken here, never its bytes: whatever its path leads
    // through, the file is read later only as it is opened below, and made again when it cannot be.
    struct stat found {};
    if (!readFresh && fstatat(AT_FDCWD, cacheFile.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(found.st_mode) && found.st_size <= MaxThumbnailBytes &&
        thumbnailpath::IsFresh(picture->seconds, found.st_mtim.tv_sec)) {
        outcome.thumbnail = cacheFile;
        outcome.cacheFile = StampOf(found);
        return outcome;
    }
    // Every folder is opened relative to the one above, never through a link, and so is the file.
    const Descriptor folder = cachefolders::OpenFolderOf(cacheRoot, fullPath);
    if (!folder) return outcome;
    const std::string name = paths::ExtractFileName(cacheFile);
    const Descriptor file(openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    const std::optional<FileStamp> cached =
        file && fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) ? std::optional(StampOf(info)) : std::nullopt;
    // Another thread checked or made this very thumbnail and neither file has changed since.
    if (known && known->autoRotate == autoRotate && known->picture == picture && known->cacheFile == cached)
        return *known;
    if (cached && thumbnailpath::IsFresh(picture->seconds, cached->seconds)) {
        const std::optional<std::string> bytes = ReadSmallFile(file.get(), info);
        if (bytes && thumbnailcheck::IsWholeThumbnail(*bytes, marker)) {
            outcome.thumbnail = cacheFile;
            outcome.cacheFile = cached;
            return outcome;
        }
    }

    std::string encoded;
    {
        const TMemoryBudget::Hold memory = budget.Take(thumbnailpicture::ThumbnailMemory(fullPath));
        // The picture's own errors go to the caller; only the cache's own trouble gives "".
        const QImage thumbnail = thumbnailpicture::MakeThumbnail(fullPath, autoRotate);
        if (thumbnail.isNull()) return outcome;
        try {
            encoded = EncodeJpeg(thumbnail, ThumbnailQuality, marker);
        } catch (const std::exception&) {
            return outcome;
        }
    }
    try {
        // A link, or anything but a folder, in the file's place is replaced, never written through.
        paths::WriteFileAtomicallyAt(folder.get(), name, encoded, ThumbnailMode, cacheFile);
    } catch (const Exception&) {
        return outcome;
    }
    if (fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return outcome;
    outcome.thumbnail = cacheFile;
    outcome.cacheFile = StampOf(info);
    return outcome;
}

std::string TThumbnailCache::ThumbnailFor(const std::string& source)
{
    const std::string fullPath = paths::ExpandFileName(source);
    const std::string cacheFile = thumbnailpath::CacheFileName(cacheRoot_, fullPath);
    std::optional<Outcome> known;
    {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] {
            const auto job = jobs_.find(cacheFile);
            return job == jobs_.end() || job->second.state != JobState::Running;
        });
        // A job still queued is taken over here: the worker that meets it later passes it by.
        auto& job = jobs_[cacheFile];
        if (job.state == JobState::Done) known = std::move(job.outcome);
        job.state = JobState::Running;
        job.outcome.reset();
    }
    const auto finish = [&] {
        const std::lock_guard<std::mutex> hold(lock_);
        jobs_.erase(cacheFile);
        changed_.notify_all();
    };
    Outcome outcome;
    try {
        outcome = Resolve(cacheRoot_, budget_, fullPath, cacheFile, autoRotate_, known, true);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return outcome.thumbnail;
}

std::optional<std::string> TThumbnailCache::TakePrefetched(const std::string& source)
{
    const std::string fullPath = paths::ExpandFileName(source);
    const std::string cacheFile = thumbnailpath::CacheFileName(cacheRoot_, fullPath);
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const auto job = jobs_.find(cacheFile);
        if (job != jobs_.end()) {
            if (job->second.state != JobState::Done) return std::nullopt;
            // Taken as the worker left it: the picture was looked at moments ago. It stays for the
            // slides after it that show the same picture, until the prefetch is dropped.
            if (job->second.outcome) return job->second.outcome->thumbnail;
        }
    }
    return ThumbnailFor(source);
}

QImage TThumbnailCache::ShownThumbnail(const std::string& source)
{
    const std::string fullPath = paths::ExpandFileName(source);
    const std::string marker = thumbnailpath::RuleMarker(autoRotate_);
    // Opened as the workers open it: never through a link.
    const auto read = [&] {
        std::optional<std::string> bytes;
        const Descriptor folder = cachefolders::OpenFolderOf(cacheRoot_, fullPath);
        if (!folder) return bytes;
        const std::string name = paths::ExtractFileName(thumbnailpath::CacheFileName(cacheRoot_, fullPath));
        const Descriptor file(openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (file && fstat(file.get(), &info) == 0) bytes = ReadSmallFile(file.get(), info);
        return bytes;
    };
    const auto decode = [&](const std::optional<std::string>& bytes) {
        return bytes ? thumbnailcheck::WholeThumbnail(*bytes, marker) : QImage();
    };
    QImage shown = decode(read());
    if (!shown.isNull()) return shown;
    return ThumbnailFor(source).empty() ? QImage() : decode(read());
}

void TThumbnailCache::Prefetch(const std::vector<std::string>& sources, int threads)
{
    CancelPrefetch();
    JoinWorkers();
    const int workers = threads > 0 ? threads : UsableCores();
    int count = 0;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        for (const std::string& source : sources) {
            const std::string fullPath = paths::ExpandFileName(source);
            const std::string cacheFile = thumbnailpath::CacheFileName(cacheRoot_, fullPath);
            if (!jobs_.try_emplace(cacheFile, Job{fullPath, JobState::Queued, std::nullopt}).second) continue;
            queue_.push_back(cacheFile);
        }
        count = int(std::min<size_t>(size_t(workers), queue_.size()));
    }
    // Only the workers that start take address space: a short list on a machine of many cores
    // must not keep its pictures waiting for threads that never run.
    memorybudget::Facts facts = memorybudget::ReadFacts();
    facts.addressSpaceUsed += count * WorkerAddressSpace;
    budget_.SetTotal(memorybudget::Headroom(facts));
    for (int i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
}

void TThumbnailCache::CancelPrefetch()
{
    const std::lock_guard<std::mutex> hold(lock_);
    queue_.clear();
    std::erase_if(jobs_, [](const auto& job) { return job.second.state != JobState::Running; });
}

void TThumbnailCache::Work()
{
    std::unique_lock<std::mutex> hold(lock_);
    while (!queue_.empty()) {
        const std::string cacheFile = std::move(queue_.front());
        queue_.pop_front();
        const auto job = jobs_.find(cacheFile);
        if (job == jobs_.end() || job->second.state != JobState::Queued) continue;
        job->second.state = JobState::Running;
        const std::string fullPath = job->second.fullPath;
        hold.unlock();
        std::optional<Outcome> outcome;
        try {
            outcome = Resolve(cacheRoot_, budget_, fullPath, cacheFile, autoRotate_, std::nullopt, false);
        } catch (...) {
            // Nothing is kept: the tile's own call makes this thumbnail again and meets the error
            // in its place in the list.
        }
        hold.lock();
        // Running jobs are neither dropped nor taken over, so the entry is still this job's.
        job->second.state = JobState::Done;
        job->second.outcome = std::move(outcome);
        changed_.notify_all();
    }
}

void TThumbnailCache::JoinWorkers()
{
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}
