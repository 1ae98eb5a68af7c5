#include "platform/sha256.h"

#include <QCryptographicHash>

namespace platform {

struct sha256_t::state_t {
    QCryptographicHash hash{QCryptographicHash::Sha256};
};

sha256_t::sha256_t() : state_(std::make_unique<state_t>()) {}

sha256_t::~sha256_t() = default;

void sha256_t::add(std::span<const std::uint8_t> bytes)
{
    state_->hash.addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string sha256_t::hex() const
{
    return state_->hash.result().toHex().toStdString();
}

} // namespace platform
