// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/Preloader.h"

#include "imaging/JpegEx.h"
#include "show/PictureError.h"

#include <utility>

// Passes each picture from the reading thread to the asking one through three single slots,
// waiting_, underWay_ and finished_, all guarded by mutex_. Preload fills the first and wakes Run,
// which reads with the lock released and leaves the result for Take or TakeFailure. A read is
// current only while the number it began with equals request_, so raising that count is enough to
// discard it.
TPreloader::TPreloader()
{
    thread_ = std::thread(&TPreloader::Run, this);
}

TPreloader::~TPreloader()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.reset();
    }
    changed_.notify_all();
    thread_.join();
}

void TPreloader::Preload(const Request& request)
{
    {
        const std::lock_guard lock(mutex_);
        // Only paths are compared: the same path with another box or other options is not read
        // again. A read under way counts only while it is current, so after Forget the same path
        // can be queued anew.
        const bool asked = (waiting_ && waiting_->path == request.path) ||
                           (underWay_ == request.path && underWayRequest_ == request_) ||
                           (finished_ && finished_->path == request.path);
        if (asked) return;
        ++request_;
        waiting_ = request;
        finished_.reset();
    }
    changed_.notify_all();
}

std::optional<QImage> TPreloader::Take(const std::string& path, ExifFields* camera)
{
    std::unique_lock lock(mutex_);
    if (waiting_ && waiting_->path == path) {
        waiting_.reset();
        return std::nullopt;
    }
    changed_.wait(lock, [&] { return !(underWay_ == path && underWayRequest_ == request_); });
    if (!finished_ || finished_->path != path) return std::nullopt;
    Result result = std::move(*finished_);
    finished_.reset();
    // The failure has left finished_ by now, so a later TakeFailure does not report it.
    if (result.error) return std::nullopt;
    if (camera) *camera = std::move(result.camera);
    return std::move(result.picture);
}

std::exception_ptr TPreloader::TakeFailure()
{
    const std::lock_guard lock(mutex_);
    if (!finished_ || !finished_->error) return nullptr;
    std::exception_ptr error = finished_->error;
    finished_.reset();
    return error;
}

void TPreloader::Forget()
{
    const std::lock_guard lock(mutex_);
    ++request_;
    waiting_.reset();
    finished_.reset();
}

bool TPreloader::Reading() const
{
    const std::lock_guard lock(mutex_);
    return waiting_ || underWay_;
}

TPreloader::Result TPreloader::Read(const Request& request)
{
    Result result{request.path, {}, nullptr, {}};
    // Nothing may leave this thread as an exception; the error goes to the thread that asked.
    try {
        // A loader for this picture alone: once it is gone the picture has no other owner, so the
        // thread that shows it can never meet a loader writing into it.
        TJPEGImageEx loader(request.boxWidth, request.boxHeight);
        loader.Enlarge = request.enlarge;
        loader.AutoRotate = request.autoRotate;
        ReadingPicture(request.path, [&] {
            loader.LoadFromFile(request.path);
            if (request.resample) loader.Resample();
        });
        result.picture = loader.Picture();
        if (request.readCameraData) result.camera = ReadExif(loader.LoadedExif());
    } catch (...) {
        result.error = std::current_exception();
    }
    return result;
}

void TPreloader::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || waiting_; });
        if (stopping_) return;
        const Request request = std::move(*waiting_);
        waiting_.reset();
        underWay_ = request.path;
        // If request 1 is being read when request 2 arrives, 1 no longer equals request_
        // afterwards: that result is dropped and the loop goes on to request 2.
        underWayRequest_ = request_;
        lock.unlock();
        Result result = Read(request);
        lock.lock();
        underWay_.reset();
        if (underWayRequest_ == request_) {
            finished_ = std::move(result);
            // Queued, so the signal is emitted on this object's thread and not while the lock is
            // held here.
            QMetaObject::invokeMethod(
                this, [this] { emit Finished(); }, Qt::QueuedConnection);
        }
        changed_.notify_all();
    }
}
