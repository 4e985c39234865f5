#include "Platform/Component.h"

#include "Platform/Engine.h"
#include "Platform/Log.h"

namespace Platform {

Component::~Component() = default;

const std::string& Component::Name() const
{
    static const std::string none;
    return node_ ? node_->Name() : none;
}

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->ActiveInHierarchy() || tornDown_) return;
    if (enabled)
        node_->ActivateComponent(*this);
    else
        node_->DeactivateComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine)
{
    // As in the engine the game was written for: allowed from Awake on, as long
    // as the node is active; the routine still stops at the next OnDisable.
    if (!node_ || !node_->ActiveInHierarchy() || destroyQueued_ || tornDown_) {
        Log::Warning("Coroutine couldn't be started because '" + Name() + "' is inactive");
        return {};
    }
    return node_->GetEngine().Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle)
{
    if (node_) node_->GetEngine().Routines().Stop(handle);
}

void Component::StopAllCoroutines()
{
    if (node_ && routineCount_ > 0) node_->GetEngine().Routines().StopAll(this);
}

void Component::Destroy(Component* component)
{
    if (!component || component->destroyQueued_ || !component->node_) return;
    component->node_->GetEngine().QueueDestroy(component);
}

} // namespace Platform
