/*
 * Reads and writes the user's template list as a JSON array at a path fixed when the store is
 * made. Every read goes through decodeList, which takes a list only when each of its elements
 * decodes. loadCustom and decodeCustom turn any failure into an empty list, while readCustom keeps
 * an absent or blank file (empty) apart from one that is there but does not load (nullopt).
 * saveCustom serializes the list, has an existing file that does not load kept aside, and only
 * then replaces the file atomically. The free functions order templates by a list of ids through a
 * stable sort of their positions.
 */
#include "core/FileOps/TemplateStore.h"

#include "core/Support/AtomicFile.h"
#include "core/Support/CorruptCopy.h"
#include "core/Support/StrictJson.h"
#include "core/Support/UnicodeText.h"
#include "platform/AppGroupContainer.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace ondravell {

TemplateStore::TemplateStore(std::string_view appGroupID) {
    if (auto container = platform::appGroupContainerURL(appGroupID))
        fileURL_ = *container / supportFolder / fileName;
}

TemplateStore TemplateStore::inContainer(const std::filesystem::path& container) {
    TemplateStore store;
    store.fileURL_ = container / supportFolder / fileName;
    return store;
}

// The caller cannot tell a corrupt file from a missing one here; readCustom can.
std::vector<FileTemplate> TemplateStore::loadCustom() const {
    return readCustom().value_or(std::vector<FileTemplate>{});
}

std::optional<std::vector<FileTemplate>> TemplateStore::readCustom() const {
    if (!fileURL_)
        return std::vector<FileTemplate>{};
    auto bytes = readRegularFile(*fileURL_, maxFileBytes);
    if (!bytes) {
        // Nothing there is an empty list; what is there and cannot be read is not.
        std::error_code error;
        // An error from exists itself also counts as something being there, so a path that cannot
        // be checked is not taken for an empty list.
        if (std::filesystem::exists(*fileURL_, error) || error)
            return std::nullopt;
        return std::vector<FileTemplate>{};
    }
    // A file larger than the limit is unloadable even when its bytes came back.
    if (bytes->size() > maxFileBytes)
        return std::nullopt;
    // A blank or whitespace-only file is an empty list, not a parse failure.
    if (UnicodeText::trimmingWhitespaceAndNewlines(*bytes).empty())
        return std::vector<FileTemplate>{};
    return decodeList(*bytes);
}

std::vector<FileTemplate> TemplateStore::decodeCustom(std::string_view bytes) {
    return decodeList(bytes).value_or(std::vector<FileTemplate>{});
}

bool TemplateStore::loads(std::string_view bytes) {
    return decodeList(bytes).has_value();
}

std::optional<std::vector<FileTemplate>> TemplateStore::decodeList(std::string_view bytes) {
    auto value = StrictJson::parse(bytes);
    // Anything but a top-level array fails.
    if (!value || !value->is_array())
        return std::nullopt;
    std::vector<FileTemplate> templates;
    templates.reserve(value->size());
    for (const nlohmann::json& element : *value) {
        auto decoded = FileTemplate::fromJSON(element);
        // One element that fails to decode fails the whole list; nothing is dropped silently.
        if (!decoded)
            return std::nullopt;
        templates.push_back(std::move(*decoded));
    }
    return templates;
}

bool TemplateStore::saveCustom(const std::vector<FileTemplate>& templates) const {
    if (!fileURL_)
        return false;
    std::error_code error;
    // An error making the folder is dropped; it shows up as a failed write.
    std::filesystem::create_directories(fileURL_->parent_path(), error);
    nlohmann::json list = nlohmann::json::array();
    for (const FileTemplate& fileTemplate : templates)
        list.push_back(fileTemplate.toJSON());
    auto text = StrictJson::dump(list);
    // The order matters: a failed dump, or an existing unloadable file that cannot be kept aside,
    // returns false before the old file is touched.
    return text && keepUnloadableFile(*fileURL_, maxFileBytes, loads) &&
           writeFileAtomically(*fileURL_, *text);
}

std::optional<std::filesystem::path> TemplateStore::corruptCopyURL() const {
    if (!fileURL_)
        return std::nullopt;
    return ondravell::corruptCopyURL(*fileURL_);
}

std::vector<FileTemplate> TemplateStore::allTemplates() const {
    std::vector<FileTemplate> templates = FileTemplate::builtins();
    std::vector<FileTemplate> custom = loadCustom();
    templates.insert(templates.end(), std::make_move_iterator(custom.begin()),
                     std::make_move_iterator(custom.end()));
    return templates;
}

std::vector<std::size_t> templateOrder(const std::vector<FileTemplate>& templates,
                                       const std::vector<std::string>& order) {
    // try_emplace keeps the first position of an id listed twice: with the order {"a","b","a"},
    // "a" ranks 0.
    std::unordered_map<std::string_view, std::size_t> rankOf;
    for (std::size_t i = 0; i < order.size(); ++i)
        rankOf.try_emplace(order[i], i);
    auto rank = [&](std::size_t index) {
        auto found = rankOf.find(templates[index].id);
        // Unlisted ids get the largest rank, so they sort after every listed one.
        return found == rankOf.end() ? std::numeric_limits<std::size_t>::max() : found->second;
    };
    std::vector<std::size_t> positions(templates.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    // Being stable keeps equal ranks in input order: ids [x, b, a] with the order [a, b] rank
    // [max, 1, 0] and give the positions [2, 1, 0].
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    return positions;
}

std::vector<FileTemplate> orderedTemplates(const std::vector<FileTemplate>& templates,
                                           const std::vector<std::string>& order) {
    std::vector<FileTemplate> sorted;
    sorted.reserve(templates.size());
    for (std::size_t position : templateOrder(templates, order))
        sorted.push_back(templates[position]);
    return sorted;
}

} // namespace ondravell
