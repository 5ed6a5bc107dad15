#include "core/Edit.h"

#include "core/CoreMessages.h"
#include "host/Text.h"
#include "model/Model.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {

using TransactionFramework::TransactionManager;

TransactionPtr openTransaction(const ZBCOSAPI& object) {
    auto edit = TransactionManager::getInstance().createTransaction(object);
    edit->setModelChanged();
    return edit;
}

void pushUndo(const ZBCOSAPI& object, UndoFunction undo, const Description& description) {
    TransactionManager::getInstance().push(object, std::move(undo), description);
}

void pushEvent(const ZBCOSAPI& object, std::unique_ptr<TransactionFramework::EventInfo> record) {
    TransactionManager::getInstance().push(object, std::move(record));
}

void pushPropertyChanged(const ZBCOSAPI& object, std::string_view property) {
    pushRecord<TransactionFramework::PropertyChanged>(object, std::string(property), true);
}

void pushPropertyUndo(ZBCOSAPI& object, std::string_view property, const Description& description) {
    TransactionManager::getInstance().push(object, TransactionManager::createUndoFcnAndEvent(object, property),
                                           description);
}

bool isHeard(const ZBCOSAPI& object) {
    const ZBCOSAPI& key = *object.getUndoKey();
    return typeid(key) != typeid(Model) || static_cast<const Model&>(key).getSendEvents();
}

NameClash parseMoveOrCopyOption(const std::u16string& option) {
    if (fl::i18n::equalsIgnoringCase(option, u"strict")) return NameClash::Strict;
    if (fl::i18n::equalsIgnoringCase(option, u"force")) return NameClash::Force;
    qelError("Velorin:InvalidMoveOrCopyMethodOption", bmodel::InvalidMoveOrCopyMethodOption(option));
}

}  // namespace qelcos
