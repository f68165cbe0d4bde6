/*
 * Keeps atomic process-wide counts of live objects and locks; CanUnload is true only when both are
 * zero, so each increment needs one matching decrement.
 */
#include "pimstore/ServerModule.h"

#include <atomic>

namespace pimstore {

namespace {

std::atomic<long> gObjects{0};
std::atomic<long> gLocks{0};

}  // namespace

void ServerModule::ObjectCreated()
{
    ++gObjects;
}

void ServerModule::ObjectDestroyed()
{
    --gObjects;
}

void ServerModule::Lock()
{
    ++gLocks;
}

void ServerModule::Unlock()
{
    --gLocks;
}

bool ServerModule::CanUnload()
{
    return gObjects == 0 && gLocks == 0;
}

}  // namespace pimstore
