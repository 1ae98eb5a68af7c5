#include "corex/formats/text_loader.h"
#include "fuzz/fuzz.h"

namespace {

class greedy_loader_t : public CTextLoader {
public:
    greedy_loader_t() : CTextLoader("fuzz") {}

private:
    bool Parse(const char* token) override
    {
        for (; token; token = NextToken()) {
            ToInteger(token);
            ToReal(token);
            if (IsMarker(token))
                Error("%s", token);
        }
        return Error("%s", token);
    }
};

} // namespace

fuzz::target_t fuzz::text_loader()
{
    const auto seeds = [] {
        const auto text =
            bytes_of_text("@fog 1, -2.5 // haze\r\n@sky \"high noon.png\"\r.5 \"open");
        return std::vector<bytes_t>{bytes_t(text.begin(), text.end())};
    };
    return {[](byte_view_t bytes) { greedy_loader_t().LoadText(text_of_bytes(bytes)); }, seeds};
}
