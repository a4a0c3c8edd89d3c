#include "slides/SlideList.h"

#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "slides/SlideListFormat.h"

#include <fstream>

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
    if (!paths::ReadableFileExists(fileName)) {
        ShowMessage("File: " + paths::ToDisplay(fileName) + " does not exist.");
        return false;
    }
    std::ifstream file(fileName, std::ios::binary);
    std::string folder;
    bool asking = true;
    std::string line;
    while (file && std::getline(file, line)) {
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
    return !file.bad();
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
        if (folder != lastFolder) {
            contents += folder + "\r\n";
            lastFolder = folder;
        }
        contents += paths::ExtractFileName(path) + annotation + "\r\n";
    }
    paths::WriteFileAtomically(fileName, contents);
}
