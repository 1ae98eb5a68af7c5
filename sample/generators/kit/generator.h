#pragma once

/// A generator is a function that writes files for the sample's archive:
///
///     SAMPLE_GENERATOR(chimes)
///     {
///         out.write("sound/se001.ogg", sample::encode_ogg(chime(880)));
///     }
///
/// It must write the same bytes in every run. To fail, it throws.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace sample {

/// Where a generator's files go. Their names are paths in the archive, with forward slashes.
class output_t {
public:
    output_t(std::string folder, std::string source_folder)
        : folder_(std::move(folder)), source_folder_(std::move(source_folder))
    {
    }

    void write(std::string_view name, std::span<const std::uint8_t> bytes);
    void write(std::string_view name, std::string_view text);

    /// Renders an SVG document to the PNG file `name`.
    void write_svg(std::string_view name, std::string_view svg);

    /// A file of the generator's own folder, such as a drawing that it builds on.
    std::string read_source(std::string_view name) const;

private:
    std::string folder_;
    std::string source_folder_;
};

/// Adds a function to those that the program runs.
bool register_generator(const char* name, void (*generate)(output_t&));

} // namespace sample

#define SAMPLE_GENERATOR(name)                                                                     \
    static void generate_##name(sample::output_t& out);                                            \
    static const bool name##_is_registered = sample::register_generator(#name, generate_##name);   \
    static void generate_##name(sample::output_t& out)
