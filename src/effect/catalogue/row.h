#pragma once

#include "effect/catalogue/request.h"
#include "effect/effect.h"

#include <array>
#include <concepts>
#include <span>
#include <type_traits>

namespace efEffect {

using Request = const EffectRequest&;

/// Typical values for a row, and what to expect of it: for previews and tests.
struct Example {
    float height = 0;      ///< Of the position.
    float from_height = 0; ///< Of the second point, where what flies comes from.
    float scale = 3;
    float angle = 1;
    int variant = 1;
    EffectParam param1 = 1;
    EffectParam param2 = 1;
    float view = 14;      ///< How far from the origin a preview must see.
    bool lasting = false; ///< It plays until whoever holds it stops it.
    bool unseen = false;  ///< It draws nothing.
    bool lingers = false; ///< It leaves effects that idle, drawing nothing, until effects are cleared.
};

/// What one effect number, or a few that are alike, builds.
struct Row {
    struct Numbers {
        constexpr Numbers(std::same_as<int> auto... numbers) : list{numbers...} {}

        std::array<int, 8> list; ///< Padded with 0.
    };

    /// `Build` is a lambda that takes the request. What it returns, a reference or a pointer to an
    /// effect, goes to the requester.
    template <class Build>
    constexpr Row(Numbers numbers, Build, const Example& example = {})
        : numbers(numbers), build(run<Build>), example(example)
    {
        // The row keeps only the type and makes a fresh `Build{}` for each request: of a function
        // pointer that would be a null one.
        static_assert(std::is_empty_v<Build> && std::is_default_constructible_v<Build>,
                      "a row's body is a lambda without captures, not a function");
    }

    Numbers numbers;
    CEffect* (*build)(Request);
    Example example;

private:
    template <class Build>
    static CEffect* run(Request request)
    {
        using Result = decltype(Build{}(request));
        if constexpr (std::is_void_v<Result>) {
            Build{}(request);
            return nullptr;
        } else if constexpr (std::is_pointer_v<Result>) {
            return Build{}(request);
        } else {
            return &Build{}(request);
        }
    }
};

/// The rows of one family. Each has a file that defines `Rows NAME_rows()`, and a line in
/// families.def.
using Rows = std::span<const Row>;

struct Family {
    const char* name;
    Rows (*rows)();
};

std::span<const Family> all_families();
/// Null for a number that has none.
const Row* find_row(int effectId);

} // namespace efEffect
