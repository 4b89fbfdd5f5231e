/*
 * Lets headers name the HTTP types without including their definitions.
 */
#pragma once

namespace engine {
struct HttpHeader;
struct HttpRequest;
struct HttpResponse;
struct HttpStreamHandlers;
class WebRequest;
}
