#pragma once

#include <boost/optional/optional_fwd.hpp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/ComponentType.h"
#include "toolbox/QelUuid.h"
#include "toolbox/ZBCOSAPI.h"

namespace qelcos {

class Dose;
struct FiledKeys;
class Model;
class ModelComponent;
class PropertyUsageMap;
class SymbolNamespace;
class SymbolTable;
class SymbolTableListener;
class Variant;

namespace TransactionFramework {
class UndoFunction;
}

/// The text of a filed key. Most keys, qualified ones included, are too long for a string's own room and short
/// enough for this one's, so that filing a component makes no block for its key.
class SymbolKey {
public:
    SymbolKey() = default;
    SymbolKey(const SymbolKey&) = delete;
    SymbolKey& operator=(const SymbolKey&) = delete;
    ~SymbolKey() { release(); }

    void assign(std::u16string_view text);
    /// `above`, a dot, and `name` in brackets when `bracketed`: a key below a level whose key is `above`, or a
    /// plain one when that is empty. It is written once, in place.
    void assign(std::u16string_view above, std::u16string_view name, bool bracketed);
    void clear() {
        release();
        size_ = 0;
    }

    std::size_t size() const { return size_; }
    operator std::u16string_view() const { return {size_ > kInPlace ? heap() : local_, size_}; }

private:
    static constexpr std::size_t kInPlace = 14;

    /// A longer key's block, whose address takes the room's first bytes: a pointer member would round the
    /// room up to a multiple of its own size.
    char16_t* heap() const {
        char16_t* block;
        std::memcpy(&block, local_, sizeof block);
        return block;
    }
    void release() {
        if (size_ > kInPlace) delete[] heap();
    }
    /// Room for a key of that size, which the caller then writes.
    char16_t* makeRoom(std::size_t size);

    char16_t local_[kInPlace];
    std::uint32_t size_ = 0;
};

/// Where and how a component is filed. It outlasts a change of the name or the parent.
struct SymbolEntry {
    SymbolKey key;
    std::uint32_t plainLength = 0;

    /// The bracketed name, in which the qualified key ends.
    std::u16string_view plainKey() const { return std::u16string_view(key).substr(key.size() - plainLength); }
};

/// The components that use one, and a table with a row for each use.
using Usages = std::tuple<std::vector<ModelComponent*>, kxArray>;

/// Everything in the model tree: an identity, a name, annotations, a parent, and the holders that name it.
class ModelComponent : public ZBCOSAPI {
public:
    ModelComponent();

    /// Takes the name and the annotations. The identity is new and the copy belongs to nothing.
    ModelComponent(const ModelComponent& other);
    ~ModelComponent() override;

    virtual bcomptype getEnumType() const = 0;
    virtual const char* getTypeInternal() const { return getType(); }
    std::u16string describeInMessages() const override;
    const ZBCOSAPI* getUndoKey() const override;

    std::u16string getID() const;
    void setID(std::u16string id);
    /// Made on the first request, so that a component that is loaded or copied makes none in vain.
    const QelUuid& getUuid() const;
    void setUuid(const QelUuid& uuid);
    const std::u16string& getNotes() const;
    void setNotes(std::u16string notes);
    const std::u16string& getTag() const;
    void setTag(std::u16string tag);
    const kxArray& getUserData() const;
    void setUserData(kxArray data);

    const std::u16string& getName() const { return name_; }

    /// A checked, undoable change of name. Expressions keep their text.
    void setName(std::u16string name);

    /// The same, and every expression that names this component follows. Refused when an expression would then
    /// mean something else by a name.
    void rename(std::u16string name);

    /// The same, unchecked for meanings: for a step of a larger edit, such as a move, that answers for them.
    void renameAsPartOfEdit(std::u16string name);

    /// Stores the name: no check, no undo step, and the symbol table is not told.
    void setNameInternal(std::u16string name);

    /// The checks of `setName`, and the name stored. For copying and loading an object that is in no model yet,
    /// which no undo step or event concerns.
    void fillName(std::u16string name);
    /// The same for a copy, with the source's name.
    void fillNameFrom(const ModelComponent& source);

    /// The rules for a name of any kind.
    static void commonNameChecks(const std::u16string& name);

    /// From the model down; below the model; as users read it; below the model with unnamed levels skipped.
    std::u16string getFullyQualifiedName() const;
    virtual std::u16string getPartiallyQualifiedName() const;
    virtual std::u16string getDisplayQualifiedName() const;
    std::u16string getPQNR() const;

    /// What the symbol table files this under: always `c.s` for a species, `r.k` for a reaction's parameter.
    std::u16string getQualifiedKey() const;

    /// Each puts this level in front of `name` and hands it on to the parent.
    virtual void fillFullyQualifiedName(std::u16string& name) const;
    virtual void fillPartiallyQualifiedName(std::u16string& name) const;
    virtual void fillDisplayQualifiedName(std::u16string& name) const;

    ModelComponent* getParent() const { return parent_; }
    void setParent(ModelComponent* parent);

    /// A deleted component keeps its table, so that undo can bring it back.
    const std::shared_ptr<SymbolTable>& getSymbolTable() const { return symbolTable_; }
    void setSymbolTable(std::shared_ptr<SymbolTable> table) { symbolTable_ = std::move(table); }

    /// The symbol table's model; null without either.
    Model* getModel() const;
    double getParentModelSessionID() const;
    void errorIfObjectNotInModel() const;
    void setModelCompileNeeded() const;

    /// The holders whose names resolve to this component, in the order they came. The symbol table keeps the set.
    const IndexedList<SymbolTableListener>& getListeners() const { return listeners_; }
    std::uint64_t getInUseCount() const { return listeners_.size(); }
    void addListener(SymbolTableListener* listener);
    void removeListener(SymbolTableListener* listener);

    Usages findUsages();
    Usages findUsagesWithDoses(std::vector<Dose*> doses);
    Usages findUsagesWithDosesAndVariants(boost::optional<std::vector<Dose*>> doses, std::vector<Variant*> variants);

    /// Runs before a user's delete. It raises to refuse.
    virtual void preDeleteCallback();

    /// Announces the deletion of this and its descendants, children first.
    void sendObjectDeletedEventToTree() const;

protected:
    /// The kind's own rules for a name. It changes nothing.
    virtual void validateName(const std::u16string& /*name*/) {}

    /// The kind's rules for a name that an undo or redo gives back. Most kinds take back any name that they had.
    virtual void validateRestoredName(const std::u16string& /*name*/) {}

    /// Updates what follows the name. It runs whenever a name is stored: in undo, redo and rollback too.
    virtual void nameStored(const std::u16string& /*oldName*/) {}

    virtual void preDeleteCallbackHelper() {}
    virtual bool doesReparentingRequireModelRecompile() const { return true; }
    virtual void addTypeSpecificComponentReferences(PropertyUsageMap& /*usages*/) const {}

private:
    friend struct FiledKeys;
    friend class SymbolNamespace;
    friend class SymbolTable;
    friend class SymbolTableListener;

    /// Trims `name` and raises if it is refused. False when it is the present name.
    bool checkNewName(std::u16string& name);
    void nameChangeHelper(std::u16string name);
    /// The same with the closure that takes the change back, in place of the one that gives the old name back.
    void nameChangeHelper(std::u16string name, TransactionFramework::UndoFunction undo);
    void renameFollowed(std::u16string name, bool keepMeanings);
    void restoreName(std::u16string name);

    /// The long list of listeners finds a listener by the place that the listener keeps in it.
    static PlaceKeeper::Place listenerPlace(const void* component, const void* listener);
    static bool moveListenerPlace(const void* component, const void* listener, PlaceKeeper::Place from,
                                  PlaceKeeper::Place to);
    PlaceKeeper listenerKeeper() const { return {&listenerPlace, &moveListenerPlace, this}; }

    /// What most components never get: an identity or an identifier before it is asked for, notes, a tag or user
    /// data.
    struct Annotations {
        std::u16string id;
        std::u16string notes;
        std::u16string tag;
        kxArray userData;
        QelUuid uuid = QelUuid::nil();
        bool hasUuid = false;
    };
    Annotations& annotations() const;

    std::shared_ptr<SymbolTable> symbolTable_;
    SymbolNamespace* filedIn_ = nullptr;                // null unless it is registered
    mutable std::unique_ptr<Annotations> annotations_;  // null until one of them is set
    std::u16string name_;
    ModelComponent* parent_ = nullptr;
    IndexedList<SymbolTableListener> listeners_;

    /// In the component, so that filing one makes no block of its own. It comes last, as it leaves room at the
    /// end for the flags of a kind.
    SymbolEntry symbolEntry_;
};

/// The words that name a reaction, rule, event or observable inside a message; empty for other kinds.
std::u16string makeErrWarnPhrase(const ModelComponent& component);

}  // namespace qelcos
