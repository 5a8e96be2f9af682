// What a request takes from a server: bodies up to its limit, a small head of an error body,
// and a bounded number of redirects that never leave https for http.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "engine/web/web_client.h"
#include "engine/web/web_request.h"
#include "web_test_support.h"

namespace {

using Engine::WebNetworkError;
using Engine::WebRequest;
using Engine::WebRequestResult;

// A certificate for 127.0.0.1 that signs itself; a client that trusts it as an authority
// accepts the server.
struct LoopbackIdentity {
  // Builds the certificate in memory on a fresh P-256 key. The signature covers all the other
  // contents, so signing has to stay the last step.
  LoopbackIdentity() : key(EVP_EC_gen("P-256")), certificate(X509_new()) {
    // X.509 counts versions from zero: 2 means version 3, the first that allows the extensions
    // added below.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 7);
    // Valid from now for 3600 seconds, so each run needs a newly made identity.
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    const unsigned char host[] = "127.0.0.1";
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, host, -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate its own authority.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are both this certificate here too, as the extensions are built for a
    // self-signed one.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
      X509_add_ext(certificate, extension, -1);
      // X509_add_ext stores a copy, so the extension made here is still ours to free.
      X509_EXTENSION_free(extension);
    }
    X509_sign(certificate, key, EVP_sha256());
  }
  ~LoopbackIdentity() {
    X509_free(certificate);
    EVP_PKEY_free(key);
  }

  void WritePem(const std::filesystem::path& file) const {
    FILE* out = std::fopen(file.c_str(), "w");
    PEM_write_X509(out, certificate);
    std::fclose(out);
  }

  // Both are owned and freed by the destructor. The key comes first because members are
  // initialised in declaration order.
  EVP_PKEY* key;
  X509* certificate;
};

// Reads the number captured by the route's (\d+), so it is only for routes with such a group.
std::size_t Count(const httplib::Request& request) {
  return static_cast<std::size_t>(std::stoull(request.matches[1].str()));
}

// Runs a plain HTTP server whose paths choose the size, status or redirect count of the answer,
// and a client to ask it. Each test gets its own pair, started in SetUp after the routes are in
// place.
class WebRequestLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    httplib::Server& routes = server.Routes();
    routes.Get(R"(/bytes/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(std::string(Count(request), 'b'), "application/octet-stream");
    });
    routes.Get(R"(/error-bytes/(\d+))",
               [](const httplib::Request& request, httplib::Response& response) {
                 response.status = 500;
                 response.set_content(std::string(Count(request), 'e'), "text/plain");
               });
    // Records that a plain HTTP request arrived, which the downgrade test needs to prove did not
    // happen.
    routes.Get("/asked", [this](const httplib::Request&, httplib::Response& response) {
      plainAsked = true;
      response.set_content("plain", "text/plain");
    });
    // Each step redirects once and the last goes to /bytes/3, so /hop/n costs n + 1 redirects:
    // /hop/1 leads to /hop/0, then to /bytes/3.
    routes.Get(R"(/hop/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      const std::size_t left = Count(request);
      response.set_redirect(left == 0 ? "/bytes/3" : "/hop/" + std::to_string(left - 1));
    });
    server.Start();
  }

  // Blocks until the request has ended, whatever its result. A limit of 0 leaves the request's
  // default in place.
  std::shared_ptr<WebRequest> Fetch(const std::string& url, std::uint64_t limit = 0) {
    auto request = WebRequest::Get(url);
    if (limit != 0) {
      EXPECT_TRUE(request->SetMaxBodyBytes(limit));
    }
    EXPECT_TRUE(request->SendAndWait(client));
    return request;
  }

  // Atomic because the server's handler sets it on another thread while the test reads it. It is
  // declared before the server so that it is destroyed after it.
  std::atomic<bool> plainAsked{false};
  WebTest::LocalServer server;
  Engine::MainThreadQueue queue;
  // Declared after the queue it is built on, so that it is destroyed first.
  Engine::WebClient client{queue};
};

TEST_F(WebRequestLimitsTest, ABodyPastItsLimitStopsTheTransferWithAClearError) {
  // The limit is inclusive: exactly 1000 bytes still pass, and 1001 below do not.
  EXPECT_EQ(Fetch(server.Url("/bytes/1000"), 1000)->Data().size(), 1000u);

  auto over = Fetch(server.Url("/bytes/1001"), 1000);
  EXPECT_EQ(over->Result(), WebRequestResult::NetworkError);
  EXPECT_EQ(over->NetworkError(), WebNetworkError::BodyTooLarge);
  EXPECT_NE(over->Error().find("larger than its 1000-byte limit"), std::string::npos)
      << over->Error();
  // None of the bytes received before the limit was hit are handed out.
  EXPECT_TRUE(over->Data().empty());

  // Without a limit of its own a request takes the default one.
  EXPECT_EQ(WebRequest::Get("http://x/")->MaxBodyBytes(), WebRequest::DefaultMaxBodyBytes);
  auto large = Fetch(server.Url("/bytes/" + std::to_string(WebRequest::DefaultMaxBodyBytes + 1)));
  EXPECT_EQ(large->NetworkError(), WebNetworkError::BodyTooLarge) << large->Error();
}

TEST_F(WebRequestLimitsTest, AnErrorBodyIsKeptOnlyUpToItsSmallCap) {
  // 100 bytes fit under the cap, so the body is whole and the error text does not mention a cut.
  auto small = Fetch(server.Url("/error-bytes/100"));
  EXPECT_EQ(small->Result(), WebRequestResult::HttpError);
  EXPECT_EQ(small->Data().size(), 100u);
  EXPECT_EQ(small->Error().find("cut"), std::string::npos) << small->Error();

  // 8 << 20 is 8 MiB, far beyond the cap. The result stays an HTTP error with its status 500, as
  // cutting an error body does not turn it into a network error.
  auto large = Fetch(server.Url("/error-bytes/" + std::to_string(8 << 20)));
  EXPECT_EQ(large->Result(), WebRequestResult::HttpError);
  EXPECT_EQ(large->ResponseCode(), 500);
  EXPECT_EQ(large->Data().size(), WebRequest::MaxErrorBodyBytes);
  EXPECT_NE(large->Error().find("the error body was cut at 65536 bytes"), std::string::npos)
      << large->Error();
}

TEST_F(WebRequestLimitsTest, RedirectsAreFollowedOnlySoOften) {
  const long most = WebRequest::MaxRedirects;
  // With a maximum of 10 this asks for /hop/9, which makes exactly 10 redirects and ends at the
  // three bytes of /bytes/3.
  auto within = Fetch(server.Url("/hop/" + std::to_string(most - 1)));
  EXPECT_EQ(within->Result(), WebRequestResult::Success) << within->Error();
  EXPECT_EQ(within->Text(), "bbb");

  // /hop/10 needs an eleventh redirect, one more than allowed.
  auto beyond = Fetch(server.Url("/hop/" + std::to_string(most)));
  EXPECT_EQ(beyond->Result(), WebRequestResult::NetworkError);
  EXPECT_EQ(beyond->NetworkError(), WebNetworkError::Redirect);
  EXPECT_NE(beyond->Error().find("More than 10 redirects"), std::string::npos) << beyond->Error();
}

TEST_F(WebRequestLimitsTest, ARedirectFromHttpsNeverLeadsToPlainHttp) {
  LoopbackIdentity identity;
  WebTest::TempDir folder{"web_limits"};
  identity.WritePem(folder.Path() / "authority.pem");
  // Has to come before the HTTPS requests, since no other authority vouches for this self-signed
  // certificate.
  client.TrustOnlyAuthorities(folder.Path() / "authority.pem");
  // Declared after the identity, whose certificate and key it uses, so that it is destroyed before
  // them.
  WebTest::LocalServer secure(
      std::make_unique<httplib::SSLServer>(identity.certificate, identity.key));
  secure.Routes().Get("/to-http", [&](const httplib::Request&, httplib::Response& response) {
    response.set_redirect(server.Url("/asked"));
  });
  secure.Routes().Get("/to-https", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("/here");
  });
  secure.Routes().Get("/here", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("secure", "text/plain");
  });
  secure.Start();

  // The control case: a redirect that stays on HTTPS is followed, so the refusal below is due to
  // the change of scheme and not to the certificate or to redirects as such.
  auto stays = Fetch(secure.Url("/to-https", "https"));
  EXPECT_EQ(stays->Result(), WebRequestResult::Success) << stays->Error();
  EXPECT_EQ(stays->Text(), "secure");

  auto downgraded = Fetch(secure.Url("/to-http", "https"));
  EXPECT_EQ(downgraded->Result(), WebRequestResult::NetworkError);
  EXPECT_EQ(downgraded->NetworkError(), WebNetworkError::Redirect) << downgraded->Error();
  EXPECT_NE(downgraded->Error().find("to a refused address"), std::string::npos);
  // Both servers are stopped before the flag is read, so the check comes after their work. The
  // error alone would not show that the plain address was never contacted.
  secure.Stop();
  server.Stop();
  EXPECT_FALSE(plainAsked);
}

}  // namespace
