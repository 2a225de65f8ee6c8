/*
 * Hands out the caller-ID control through a replaceable factory; while none is set, it creates a
 * control whose logins all return the unavailable code.
 */
#include "uTelecomCallerId.h"

namespace {

class UnavailableControl final : public TKTPCBizX
{
public:
    int Login(int, const QString &, const QString &, const QString &) override { return kTelecomControlUnavailable; }
    int LoginKickOut() override { return kTelecomControlUnavailable; }
    void Logout() override {}
    bool Available() const override { return false; }
};

TelecomControlFactory &factory()
{
    // Made on first use, so it does not depend on the order in which static objects of different
    // files are initialised.
    static TelecomControlFactory instance;
    return instance;
}

} // namespace

void SetTelecomControlFactory(TelecomControlFactory newFactory)
{
    factory() = std::move(newFactory);
}

std::unique_ptr<TKTPCBizX> CreateTelecomControl()
{
    if (factory())
        return factory()();
    return std::make_unique<UnavailableControl>();
}
