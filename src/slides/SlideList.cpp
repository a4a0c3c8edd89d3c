// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideList.h"

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "slides/SlideListFormat.h"

#include <optional>
#include <string_view>

using slidelist::Split;

std::string ExtractSlidePath(const std::string& entry)
{
    return slidelist::TrimBlanks(entry.substr(0, entry.find(';')));
}

TSlideList::~TSlideList()
{
    Clear();
}

void TSlideList::Clear()
{
    std::vector<Item> items;
    items.swap(items_);
    Touch(0);
    for (Item& item : items) delete item.object;
}

int TSlideList::AddObject(const std::string& entry, QObject* object)
{
    items_.push_back({entry, object});
    Touch(Count() - 1);
    return Count() - 1;
}

void TSlideList::SetObject(int index, QObject* object)
{
    items_.at(size_t(index)).object = object;
    Touch(index);
}

void TSlideList::InsertObject(int index, const std::string& entry, QObject* object)
{
    items_.insert(items_.begin() + index, {entry, object});
    Touch(index);
}

void TSlideList::Delete(int index)
{
    items_.erase(items_.begin() + index);
    Touch(index);
}

void TSlideList::Reorder(const std::vector<int>& order)
{
    std::vector<Item> items;
    items.reserve(items_.size());
    for (int from : order) items.push_back(std::move(items_.at(size_t(from))));
    items_.swap(items);
    Touch(0);
}

int TSlideList::TakeChangedFrom()
{
    const int from = std::min(changedFrom_, Count());
    changedFrom_ = Count();
    return from;
}

int TSlideList::IndexOfObject(const QObject* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[size_t(i)].object == object) return i;
    return -1;
}

bool TSlideList::LoadFromFile(const std::string& fileName)
{
    Clear();
    std::string folder;
    // A folder longer than any path keeps only its two ends, for the questions about the names
    // under it: none of them can be found.
    bool folderTooLong = false;
    bool asking = true;
    auto takeLine = [&](std::string_view line) {
        // Lines end with CR LF; a lone LF ends a line too.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto [text, annotation] = slidelist::SplitInPlace(line);
        if (text.empty()) return true;
        const size_t slash = text.rfind('/');
        if (slash == text.size() - 1) {
            folderTooLong = text.size() >= paths::MaxPathBytes;
            folder = folderTooLong ? std::string(text.substr(0, paths::ShortenedBytes)) +
                                         std::string(text.substr(text.size() - paths::ShortenedBytes))
                                   : std::string(text);
            return true;
        }
        const bool bare = slash == std::string::npos;
        const std::string_view under = bare ? std::string_view(folder) : std::string_view();
        // Such a path names no file: it is neither copied nor expanded nor looked for.
        if ((bare && folderTooLong) || under.size() + text.size() >= paths::MaxPathBytes)
            return AskAboutMissing(paths::Shortened(under, text), fileName, asking) == Step::GoOn;
        return AddSlideFile(std::string(under).append(text), std::string(annotation), fileName, asking) == Step::GoOn;
    };
    // Read piece by piece, so that a large file opened by mistake is not held whole; each piece
    // is searched for line ends once, so a line of any length is read in linear time.
    std::string pending;
    auto takePiece = [&](std::string_view piece) {
        size_t searched = pending.size();
        pending.append(piece);
        size_t start = 0;
        for (size_t end; (end = pending.find('\n', searched)) != std::string::npos; start = searched = end + 1)
            if (!takeLine(std::string_view(pending).substr(start, end - start))) return false;
        pending.erase(0, start);
        // The room a long line took goes back once the line is done.
        if (start > 0 && pending.capacity() > 4 * (pending.size() + piece.size())) pending.shrink_to_fit();
        return true;
    };
    // A save of this list that was killed may have left its whole new text beside it.
    paths::RemoveStaleTemporaries(paths::ExtractFilePath(fileName));
    std::optional<paths::ReadEnd> end;
    try {
        end = paths::ReadRegularFile(fileName, takePiece);
    } catch (const Exception& error) {
        ShowMessage(paths::ToDisplay(error.Message()));
        return false;
    }
    if (!end) {
        ShowMessage("File: " + paths::ShownPath(fileName) + " does not exist.");
        return true;
    }
    // The last line needs no line end; one that a failed read cut short could name another
    // picture, so it is not taken.
    if (*end == paths::ReadEnd::Whole && !pending.empty() && !takeLine(pending)) end = paths::ReadEnd::Stopped;
    if (*end == paths::ReadEnd::Stopped) Clear();
    return *end == paths::ReadEnd::Whole;
}

TSlideList::Step TSlideList::AddSlideFile(const std::string& path, const std::string& annotation,
                                          const std::string& listFile, bool& asking)
{
    const std::string fullPath = paths::ExpandFileName(path);
    // Paths have no drive part here, so the variant is the whole path under the drive's mount point.
    const std::string cdPath = (CDDrive + fullPath).substr(0, slidelist::MaxAnnotation);
    if (paths::FileExists(fullPath)) {
        Add(fullPath + annotation);
        return Step::GoOn;
    }
    if (!CDDrive.empty() && paths::FileExists(cdPath)) {
        Add(cdPath + annotation);
        return Step::GoOn;
    }
    return AskAboutMissing(fullPath, listFile, asking);
}

TSlideList::Step TSlideList::AskAboutMissing(const std::string& path, const std::string& listFile, bool& asking)
{
    if (!asking) return Step::GoOn;
    const QString text = "An error occured when trying to read the file: " + paths::ShownPath(path) +
                         ".   The file cannot be found.  Perhaps the file is on a CD that is not "
                         "currently mounted.\r\rDo you want to see further error messages?";
    const int answer = Prompts::Current().Message({"Cannot find file in " + paths::ShownPath(listFile), text,
                                                   mbYes | mbNo | mbCancel, mbNo, MessageKind::Warning});
    if (answer == mrCancel) return Step::Cancel;
    if (answer == mrNo) asking = false;
    return Step::GoOn;
}

void TSlideList::SaveToFile(const std::string& fileName) const
{
    std::string contents;
    std::string lastFolder;
    for (const Item& item : items_) {
        const auto [path, annotation] = Split(item.entry);
        const std::string folder = paths::ExtractFilePath(path);
        const std::string name = paths::ExtractFileName(path);
        // The reader trims a name before its ";": one that begins with blanks keeps them only on
        // a full path line, which leaves the current folder as it is.
        if (!annotation.empty() && !folder.empty() && !name.empty() && slidelist::IsBlank(name.front())) {
            contents += path + annotation + "\r\n";
            continue;
        }
        if (folder != lastFolder) {
            contents += folder + "\r\n";
            lastFolder = folder;
        }
        contents += name + annotation + "\r\n";
    }
    paths::WriteFileAtomically(fileName, contents);
}
