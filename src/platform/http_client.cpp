/*
 * Looks up the HTTP client registered in the service registry.
 */
#include "platform/http_client.h"

#include "platform/service_registry.h"

namespace lumira {

std::shared_ptr<IHttpClient> RegisteredHttpClient() { return ServiceRegistry::Current().Get<IHttpClient>(); }

}  // namespace lumira
