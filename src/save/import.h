#pragma once

// Taking data over from the saves of the sibling products on this computer. A script chooses a
// source and queues requests of a slot and option bits; applying them loads each slot beside the
// running game and gathers what the options ask for.

#include "data/state/imported_data.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

/// A sibling product: its key and the folder of its own under the company's documents folder.
struct import_source_t {
    std::u16string product;
    std::u16string folder;

    bool empty() const { return product.empty() && folder.empty(); }
    bool operator==(const import_source_t&) const = default;
};

struct import_request_t {
    import_source_t source;
    int slot = 0;
    std::uint32_t options = 0;
};

/// The source chosen last; empty when none is.
const import_source_t& current_import_source();
/// What the screens call the current source; empty when none is chosen.
std::u16string import_source_name();
const std::deque<import_request_t>& import_queue();

/// Chooses the source (none when `product` is null) and updates the queue: the request with the
/// same options is replaced, or removed for no product, or a new one is appended for a slot from
/// 0 on. A product with a negative slot leaves the queue alone.
void set_import_source(const char16_t* product, const char16_t* folder, int slot,
                       std::uint32_t options);
void reset_import_data();
/// The slots of the source that hold a save file, looked up once.
const std::vector<int>& find_import_save_files(const import_source_t& source);
/// Loads and gathers the queued requests, front first; false at the first that fails, which stays
/// queued with those behind it, and false for an empty queue.
bool apply_import_data();

/// Points the import folder at the source's; false for a folder name that would leave the
/// company's folder.
bool select_import_folder(const import_source_t& source);

/// What the last load from the import folder read; nothing when it failed.
extern std::optional<pellmar::data::imported_save_t> LastImportedSave;
