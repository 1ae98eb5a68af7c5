#include "corex/log.h"
#include "field/field_settings.h"
#include "field/text/material_text.h"
#include "fuzz/fuzz.h"

fuzz::target_t fuzz::field_texts()
{
    const auto run = [](byte_view_t bytes) {
        const log_silence_t quiet;
        FieldSettings().LoadText(text_of_bytes(bytes));
        CXFileExtend().LoadText(text_of_bytes(bytes));
    };
    const auto seeds = [] {
        std::vector<bytes_t> texts;
        for (const std::string_view text : {"@title a 1 2 3 4 5 6 @bg_form landscape 2 "
                                            "@camera_axis 350 10 @light 1 2 3 4 5 @glare .3 0 1 4",
                                            "@material a @blend add @trans 4 102 @anime 4 2 "
                                            "@texture b.png @scroll 2 1 1 @trace 1 0 1"})
            texts.emplace_back(text.begin(), text.end());
        return texts;
    };
    return {run, seeds};
}
