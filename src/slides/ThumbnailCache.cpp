// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/ThumbnailCache.h"

#include "imaging/JpegImage.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "slides/ThumbnailCheck.h"
#include "slides/ThumbnailPath.h"
#include "slides/ThumbnailPicture.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

namespace {

constexpr int ThumbnailQuality = 90;
// An 88 x 88 JPEG takes some tens of kilobytes; a larger file in its place is not read at all.
constexpr long long MaxThumbnailBytes = 1 << 20;

// Makes the folder and every missing parent; failures show as the folder still missing. Another
// thread or program making the same folder at the same moment is no failure.
void MakeFolders(const std::string& folder)
{
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return;
    }
}

// A thumbnail file the tile can show, made under the rule.
bool IsUsableThumbnail(const std::string& fileName, const std::string& marker)
{
    std::ifstream file(fileName, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return !file.bad() && thumbnailcheck::IsWholeThumbnail(bytes, marker);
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
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

TThumbnailCache::Outcome TThumbnailCache::Resolve(const std::string& fullPath, const std::string& cacheFile,
                                                  bool autoRotate, const std::optional<Outcome>& known)
{
    Outcome outcome;
    outcome.autoRotate = autoRotate;
    const std::string marker = thumbnailpath::RuleMarker(autoRotate);
    const std::optional<FileStamp> picture = Stamp(fullPath);
    if (!picture) return outcome;
    outcome.picture = picture;
    const std::optional<FileStamp> cached = Stamp(cacheFile);
    // Another thread checked or made this very thumbnail and neither file has changed since.
    if (known && known->autoRotate == autoRotate && known->picture == picture && known->cacheFile == cached)
        return *known;
    if (cached && thumbnailpath::IsFresh(picture->seconds, cached->seconds) && cached->size <= MaxThumbnailBytes &&
        IsUsableThumbnail(cacheFile, marker)) {
        outcome.thumbnail = cacheFile;
        outcome.cacheFile = cached;
        return outcome;
    }

    const std::string folder = paths::ExtractFilePath(cacheFile);
    MakeFolders(folder);
    if (!paths::DirectoryExists(folder)) return outcome;
    // The picture's own errors go to the caller; only the cache's own trouble gives "".
    const QImage thumbnail = thumbnailpicture::MakeThumbnail(fullPath, autoRotate);
    if (thumbnail.isNull()) return outcome;
    try {
        SaveJpegFile(thumbnail, cacheFile, ThumbnailQuality, marker);
    } catch (const Exception&) {
        return outcome;
    }
    outcome.thumbnail = cacheFile;
    outcome.cacheFile = Stamp(cacheFile);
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
        outcome = Resolve(fullPath, cacheFile, autoRotate_, known);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return outcome.thumbnail;
}

void TThumbnailCache::Prefetch(const std::vector<std::string>& sources, int threads)
{
    CancelPrefetch();
    JoinWorkers();
    const int workers = threads > 0 ? threads : std::max(1, int(std::thread::hardware_concurrency()));
    {
        const std::lock_guard<std::mutex> hold(lock_);
        for (const std::string& source : sources) {
            const std::string fullPath = paths::ExpandFileName(source);
            const std::string cacheFile = thumbnailpath::CacheFileName(cacheRoot_, fullPath);
            if (!jobs_.try_emplace(cacheFile, Job{fullPath, JobState::Queued, std::nullopt}).second) continue;
            queue_.push_back(cacheFile);
        }
    }
    const int count = std::min<size_t>(size_t(workers), queue_.size());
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
            outcome = Resolve(fullPath, cacheFile, autoRotate_, std::nullopt);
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
