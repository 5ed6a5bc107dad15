#include "toolbox/ZBDeepCopy.h"

#include <memory_resource>
#include <unordered_map>

#include "toolbox/PropertyWalk.h"
#include "toolbox/ToolboxMessages.h"
#include "toolbox/qelError.h"

namespace qelcos {

using kcos::COSInterface;
using kcos::COSInterfacePtr;

class ZBDeepCopy::Copier {
public:
    COSInterfacePtr copyTree(COSInterface& source, bool& alreadyCopied) {
        const auto found = originals_.find(&source);
        alreadyCopied = found != originals_.end();
        if (alreadyCopied) return copies_[found->second.copy];

        treeStart_ = copies_.size();
        try {
            return copyObject(source);
        } catch (...) {
            walk::destroyAll(std::span(copies_).subspan(treeStart_));
            copies_.resize(treeStart_);
            std::erase_if(originals_, [&](const auto& entry) { return entry.second.copy >= treeStart_; });
            throw;
        }
    }

private:
    struct Original {
        /// Held so that no later object gets its address.
        COSInterfacePtr handle;
        std::size_t copy;
    };

    COSInterfacePtr copyObject(COSInterface& source) {
        if (source.isDeleted()) return &source;
        // A copy from an earlier tree has been given a parent by now, so it cannot join this one.
        const auto found = originals_.find(&source);
        if (found != originals_.end() && found->second.copy >= treeStart_) return copies_[found->second.copy];

        const walk::Descent descent(depth_);
        const kcos::COSClass& cls = source.getClass();
        const walk::Plan& plan = walk::getPlan(cls, walk::Purpose::Copy);
        if (!plan.isRebuildable) qelError("Velorin:CopyNotSupported", Velorin::toolbox::CannotCopyClass(cls.getName()));

        COSInterfacePtr copy = copies_.emplace_back(cls.createInstance());
        originals_.insert_or_assign(&source, Original{&source, copies_.size() - 1});
        for (const kcos::COSPropInfo* property : plan.properties) copyProperty(*property, source, *copy);
        if (plan.userData) walk::fill(*copy, PropertyValue(*plan.userData, source.getNative()));
        return copy;
    }

    void copyProperty(const kcos::COSPropInfo& property, COSInterface& source, COSInterface& copy) {
        const PropertyValue value(property, source.getNative());
        const kxArray originals = hasClassType(property) ? value.toKxArray() : kxArray();
        if (!omIsKCOS(originals)) return walk::fill(copy, value);

        kxArray copies = originals;
        for (std::size_t i = 0; i < copies.size(); ++i)
            omSetArrayElement(copies, i, copyObject(*originals.objects()[i]));
        walk::fill(copy, PropertyValue(property, copies));
    }

    std::pmr::monotonic_buffer_resource arena_;
    std::pmr::unordered_map<const COSInterface*, Original> originals_{&arena_};
    std::vector<COSInterfacePtr> copies_;
    std::size_t treeStart_ = 0;
    std::size_t depth_ = 0;
};

ZBDeepCopy::ZBDeepCopy() : copier_(std::make_unique<Copier>()) {}

ZBDeepCopy::~ZBDeepCopy() = default;

COSInterfacePtr ZBDeepCopy::copy(COSInterface& source, bool& alreadyCopied) {
    return copier_->copyTree(source, alreadyCopied);
}

}  // namespace qelcos
