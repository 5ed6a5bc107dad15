#include "toolbox/QelUuid.h"

#include <algorithm>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "toolbox/ToolboxMessages.h"
#include "toolbox/qelError.h"

QelUuid::QelUuid() {
    // Seeded once: asking the system for every UUID would cost more than making a component.
    static boost::uuids::random_generator_mt19937 generator;
    std::ranges::copy(generator(), bytes_.begin());
}

QelUuid::QelUuid(std::string_view text) {
    try {
        std::ranges::copy(boost::uuids::string_generator()(text.begin(), text.end()), bytes_.begin());
    } catch (const std::runtime_error&) {
        qelError("Velorin:InvalidUUID", Velorin::toolbox::InvalidUuid(text));
    }
}

std::string QelUuid::toString() const {
    boost::uuids::uuid uuid{};
    std::ranges::copy(bytes_, uuid.begin());
    return boost::uuids::to_string(uuid);
}

std::u16string createValidTessalIdFromUuidString(const QelUuid& uuid) {
    const std::string text = "id" + uuid.toString();
    std::u16string identifier(text.begin(), text.end());
    std::ranges::replace(identifier, u'-', u'_');
    return identifier;
}
