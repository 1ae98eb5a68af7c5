#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace pellmar {

/// A base that forbids copying. The node families forbid it themselves.
class noncopyable {
public:
    noncopyable(const noncopyable&) = delete;
    noncopyable& operator=(const noncopyable&) = delete;

protected:
    noncopyable() = default;
    ~noncopyable() = default;
};

} // namespace pellmar

/// Objects that are shared before they are constructed, so that a constructor can register its
/// object with containers of weak or owning references:
///
///     flash_t::flash_t(const std::shared_ptr<flash_t>& self, core::core_t& core)
///     {
///         core.advancers.push(self);
///         core.suiciders.attach(self);
///     }
///
///     pre_shared::make<flash_t>(core);
namespace pellmar::pre_shared {

namespace detail {

/// Room for a T, which is destroyed with it only if its constructor came to an end.
template <class T>
struct block_t {
    block_t() {}
    ~block_t()
    {
        if (constructed)
            std::destroy_at(&object);
    }

    bool constructed = false;
    union {
        T object;
    };
};

template <class T>
struct _has_weak_this_t {
    std::weak_ptr<T> weak_this;
};

template <class T, class Base>
void set_weak_this(const std::shared_ptr<T>& self, _has_weak_this_t<Base>* base)
{
    base->weak_this = self;
}

template <class T>
void set_weak_this(const std::shared_ptr<T>&, const void*)
{
}

} // namespace detail

/// `std::enable_shared_from_this` for objects made by `make`. Given the constructor's `self` it
/// works at once; else from the end of construction.
template <class T>
class enable_pre_shared_from_this : public detail::_has_weak_this_t<T> {
public:
    std::shared_ptr<T> shared_from_this() { return std::shared_ptr<T>(this->weak_this); }
    std::weak_ptr<T> weak_from_this() const { return this->weak_this; }

protected:
    enable_pre_shared_from_this() = default;
    explicit enable_pre_shared_from_this(const std::shared_ptr<T>& self) { this->weak_this = self; }
};

/// Constructs `T(self, args...)`, where `self` is a `const std::shared_ptr<T>&` to the new object.
/// Until the bases are constructed, `self` may be converted to non-virtual bases only.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args)
{
    const auto block = std::make_shared<detail::block_t<T>>();
    const std::shared_ptr<T> self(block, &block->object);
    ::new (static_cast<void*>(self.get())) T(self, std::forward<Args>(args)...);
    block->constructed = true;
    detail::set_weak_this(self, self.get());
    return self;
}

} // namespace pellmar::pre_shared
