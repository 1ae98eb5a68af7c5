#pragma once

/// Data tables: files of fixed-size rows, read on first use (see
/// docs/formats.md).

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pellmar {

/// The rows of a table file's bytes. A bad file gives nothing, and a log line
/// that names `name`.
std::optional<std::span<const std::uint8_t>> parse_data_table(std::span<const std::uint8_t> file,
                                                              std::u16string_view name,
                                                              bool has_header,
                                                              std::size_t row_size);

/// The rows of `data\NAME.dat`, in file order. A missing or bad file is logged
/// and gives none.
std::vector<std::uint8_t> read_data_table(std::u16string_view name, bool has_header,
                                          std::size_t row_size);

/// The table file that holds `rows`.
std::vector<std::uint8_t> write_data_table(std::span<const std::uint8_t> rows,
                                           std::size_t row_size);

/// Empties every table; each is read again when next used. Pointers to rows are
/// void afterwards.
void reset_data_tables();

namespace fld_detail {

/// The signed 32-bit id with which a row begins.
template <class Row>
std::int32_t leading_id(const Row& row)
{
    static_assert(sizeof(Row) >= sizeof(std::int32_t));
    std::int32_t id;
    std::memcpy(&id, &row, sizeof id);
    return id;
}

/// The usual order of rows.
struct id_less {
    template <class Row>
    bool operator()(const Row& a, const Row& b) const
    {
        return leading_id(a) < leading_id(b);
    }
};

/// The usual preparation of a row.
struct no_operate {
    template <class Row>
    void operator()(Row&) const
    {
    }
};

/// Whether the game can go on without a table: without an essential one it shows a screen that
/// cannot work, so one that cannot be read ends the game with a report of it.
enum class need_t { optional, essential };

/// What tables of all row types share: the name, the lock and the loading on
/// demand.
class table_t {
public:
    table_t(const table_t&) = delete;
    table_t& operator=(const table_t&) = delete;

    const std::u16string& name() const { return name_; }

    /// Reads the file unless that has been tried. Every lookup does this itself.
    void ensure_loaded() const
    {
        if (needs_load_.load(std::memory_order_acquire))
            load_once();
    }

    /// Frees the rows; the next lookup reads the file again.
    void clear();

protected:
    table_t(std::u16string_view name, bool has_header, std::size_t row_size, need_t need);
    ~table_t();

private:
    /// Takes `bytes` as the table's rows.
    virtual void load(std::span<const std::uint8_t> bytes) const = 0;

    void load_once() const;

    std::u16string name_;
    bool has_header_;
    std::size_t row_size_;
    need_t need_;
    mutable std::mutex mutex_;
    mutable std::atomic<bool> needs_load_ = true;
};

} // namespace fld_detail

/// A read-only table named by its file. On first use `Prepare` is run on each
/// row, and the rows are put in the order of `Less`; equal ones keep their file
/// order. A missing or bad file reads as empty.
template <class Row, class Less = fld_detail::id_less, class Prepare = fld_detail::no_operate>
class fld_t final : public fld_detail::table_t {
    static_assert(std::is_trivially_copyable_v<Row>);

public:
    explicit fld_t(std::u16string_view name, bool has_header = true,
                   fld_detail::need_t need = fld_detail::need_t::optional)
        : table_t(name, has_header, sizeof(Row), need)
    {
    }

    std::span<const Row> rows() const
    {
        ensure_loaded();
        return rows_;
    }

    auto begin() const { return rows().begin(); }
    auto end() const { return rows().end(); }
    std::size_t size() const { return rows().size(); }
    bool empty() const { return rows().empty(); }

    /// The rows from the first whose id is not below `id` to the end of the
    /// table. This and the lookups below are for tables ordered by their leading
    /// id.
    std::span<const Row> from(std::int32_t id) const
    {
        const auto all = rows();
        const auto before = [id](const Row& row) { return fld_detail::leading_id(row) < id; };
        return {std::partition_point(all.begin(), all.end(), before), all.end()};
    }

    /// Every row of that id, in file order.
    std::span<const Row> equal_range(std::int32_t id) const
    {
        const auto rest = from(id);
        const auto same = [id](const Row& row) { return fld_detail::leading_id(row) == id; };
        return {rest.begin(), std::partition_point(rest.begin(), rest.end(), same)};
    }

    /// The first row of that id, or null.
    const Row* find(std::int32_t id) const
    {
        const auto rest = from(id);
        return !rest.empty() && fld_detail::leading_id(rest.front()) == id ? rest.data() : nullptr;
    }

private:
    void load(std::span<const std::uint8_t> bytes) const override
    {
        std::vector<Row> rows(bytes.size() / sizeof(Row));
        if (!rows.empty())
            std::memcpy(static_cast<void*>(rows.data()), bytes.data(), rows.size() * sizeof(Row));
        std::for_each(rows.begin(), rows.end(), Prepare{});
        std::stable_sort(rows.begin(), rows.end(), Less{});
        rows_ = std::move(rows);
    }

    mutable std::vector<Row> rows_;
};

} // namespace pellmar
