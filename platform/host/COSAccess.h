#pragma once

#include <cstdint>

namespace kcos {

/// Who may use a member. Scripts reach only the public ones.
enum class COSAccess : std::uint32_t { Public = 0, Protected = 1, Private = 2 };

/// On whose behalf a member is used. The host itself passes every access test.
enum class COSClient { Public, Host };

}  // namespace kcos

constexpr kcos::COSClient COSGetPublicClient() { return kcos::COSClient::Public; }
