#pragma once

#include "corex/formats/tagged_value.h"

#include <optional>
#include <string_view>

class binary_writer_t;

namespace pellmar::data::detail {

/// One member of a save's game-data section.
class saved_record_t {
public:
    std::string_view key() const { return key_; }

    /// Whether `stored` can be decoded.
    virtual bool accepts(const tagged_value_t& stored) const = 0;
    /// Forgets the record. It is made from `stored`, or anew without that, when it is next used.
    virtual void reset(tagged_value_t stored = {}) = 0;
    /// Writes key and value; nothing for a record that has never been made.
    virtual void write(binary_writer_t& writer) const = 0;

protected:
    explicit saved_record_t(std::string_view key) : key_(key) {}
    ~saved_record_t() = default;

private:
    std::string_view key_;
};

/// A record that is decoded on first use, and saved as it was loaded until it changes.
template <class T>
class lazy_record_t final : public saved_record_t {
public:
    using initialise_t = void (*)(T&);

    /// `initialise` prepares a record that was not loaded.
    explicit lazy_record_t(std::string_view key, initialise_t initialise = nullptr)
        : saved_record_t(key), initialise_(initialise)
    {
    }

    bool exists() const { return value_ || !stored_.is_empty(); }

    const T& get()
    {
        if (!value_)
            make();
        return *value_;
    }

    T& for_change()
    {
        get();
        stored_ = {};
        return *value_;
    }

    /// Null until the record is first used.
    const T* if_decoded() const { return value_ ? &*value_ : nullptr; }

    bool accepts(const tagged_value_t& stored) const override;
    void reset(tagged_value_t stored = {}) override;
    void write(binary_writer_t& writer) const override;

private:
    void make();

    initialise_t initialise_;
    std::optional<T> value_;
    tagged_value_t stored_;
};

} // namespace pellmar::data::detail
