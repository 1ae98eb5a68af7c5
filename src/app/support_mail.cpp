#include "app/support_mail.h"

#include "core/online.h"
#include "corex/format.h"
#include "corex/log.h"
#include "corex/product.h"
#include "corex/system_report.h"
#include "corex/url.h"
#include "device/graphics/application.h"
#include "platform/host/host.h"

namespace app {
namespace {

constexpr char16_t address_name[] = u"SupportMail";

std::u16string product_and_version()
{
    const program_version_t version = GetProgramFileInfo();
    return format_text(u"%s %d.%d.%d", GetVersionStrings().product, version.major, version.minor,
                       version.revision);
}

std::u16string machine_facts()
{
    const system_report_t& report = BuildSystemReport();
    return format_text(u"\r\n\r\n----\r\nProduct: %s\r\nOS: %s\r\nCPU: %s\r\nMemory: %s\r\n"
                       u"Graphics: %s\r\nLog: %s\r\n",
                       product_and_version(), report.operating_system, report.processor_name,
                       FormatByteSize(report.total_memory),
                       D3DApplication::Get()->adapterIdentifier.Description, GetLogFilePath());
}

std::string encoded(std::u16string_view text)
{
    return url_encode(wide_to_utf8(text), CP_UTF8);
}

} // namespace

bool has_support_address()
{
    return !server_address(address_name).empty();
}

void write_support_mail()
{
    if (!has_support_address())
        return;
    platform::host().open_link(
        format_text("mailto:%s?subject=%s&body=%s", server_address(address_name),
                    encoded(product_and_version()), encoded(machine_facts())));
}

} // namespace app
