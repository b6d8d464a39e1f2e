/*
 * Builds the JSON body of the tier event and sends it from a coroutine. SendTieringCalculated
 * collects the device's values, wraps the backend call in a request that can be run again, and
 * starts Send as a task of the application.
 */
#include "gamedata/performance/TieringReport.h"

#include "backend/PlayFabAPIRequestWrapper.h"
#include "engine/platform/Device.h"
#include "framework/application/IApplication.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Tandor {

namespace {

using Vantle::PlayFab::PlayFabClient;

struct EventRequest {
    std::string Name;
    std::string Body;
};
struct Sent {};
using EventWrapper = Vantle::PlayFab::PlayFabAPIRequestWrapper<EventRequest, Sent>;

// The names are compared exactly; any name but these three is reported as Unknown.
ReportedPlatform ThisPlatform() {
    std::string name = Engine::Device::Platform();
    if (name == "Linux") return ReportedPlatform::Linux;
    if (name == "Android") return ReportedPlatform::Android;
    if (name == "Windows") return ReportedPlatform::Windows;
    return ReportedPlatform::Unknown;
}

Engine::Task Send(std::shared_ptr<EventWrapper> wrapper) {
    // The wrapper lives as long as this task, which holds it.
    co_await wrapper->Run(3, 2.0f, 2.0f);
}

} // namespace

std::string TieringEventBody(ReportedPlatform platform, const std::string& deviceModel,
                             ReportedDeviceType type, int tier, int version) {
    // ordered_json keeps the keys in the order they are added, where the plain json type would
    // sort them. Linux, Desktop, tier 2 and version 7 give Platform 5, Model 3, Tier 2 and Version
    // 7.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["Platform"] = int(platform);
    body["Type"] = deviceModel;
    body["Model"] = int(type);
    body["Tier"] = tier;
    body["Version"] = version;
    return body.dump();
}

void SendTieringCalculated(Vantle::IApplication& application, int tier, int version) {
    EventRequest request{"player_tiering_calculated",
                         TieringEventBody(ThisPlatform(), Engine::Device::Model(),
                                          ReportedDeviceType::Desktop, tier, version)};
    auto wrapper = std::make_shared<EventWrapper>(
        [](const EventRequest& r, const EventWrapper::SuccessCallback& onSuccess,
           const EventWrapper::FailureCallback& onFailure) {
            // Success carries no data, so an empty Sent is passed on. onSuccess is captured by
            // copy because the answer may come after this lambda has returned.
            PlayFabClient::Instance().WritePlayerEvent(
                r.Name, r.Body, [onSuccess] { onSuccess(Sent{}); }, onFailure);
        },
        std::move(request));
    application.StartTask(Send(std::move(wrapper)));
}

} // namespace Tandor
