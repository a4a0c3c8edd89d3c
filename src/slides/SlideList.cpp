#include "slides/SlideList.h"

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "slides/SlideListFormat.h"

#include <algorithm>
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
    for (Item& item : items) delete item.object;
}

int TSlideList::AddObject(const std::string& entry, QObject* object)
{
    items_.push_back({entry, object});
    return Count() - 1;
}

void TSlideList::InsertObject(int index, const std::string& entry, QObject* object)
{
    items_.insert(items_.begin() + index, {entry, object});
}

void TSlideList::Delete(int index)
{
    items_.erase(items_.begin() + index);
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
    std::optional<paths::FileBytes> file;
    try {
        file = paths::ReadRegularFile(fileName);
    } catch (const Exception& error) {
        ShowMessage(paths::ToDisplay(error.Message()));
        return false;
    }
    if (!file) {
        ShowMessage("File: " + paths::ToDisplay(fileName) + " does not exist.");
        return true;
    }
    std::string_view rest = file->bytes;
    // A line that a failed read cut short could name another picture: it is not taken.
    if (!file->complete) rest = rest.substr(0, rest.rfind('\n') + 1);
    std::string folder;
    bool asking = true;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string line(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Lines end with CR LF; a lone LF ends a line too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto [text, annotation] = Split(line);
        if (text.empty()) continue;
        const std::string folderPart = paths::ExtractFilePath(text);
        if (folderPart.size() == text.size()) {
            folder = folderPart;
            continue;
        }
        const std::string path = folderPart.empty() ? folder + text : text;
        if (AddSlideFile(path, annotation, fileName, asking) == Step::Cancel) {
            Clear();
            return false;
        }
    }
    return file->complete;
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
    if (!asking) return Step::GoOn;
    const QString text = "An error occured when trying to read the file: " + paths::ToDisplay(fullPath) +
                         ".   The file cannot be found.  Perhaps the file is on a CD that is not "
                         "currently mounted.\r\rDo you want to see further error messages?";
    const int answer = Prompts::Current().Message({"Cannot find file in " + paths::ToDisplay(listFile), text,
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
