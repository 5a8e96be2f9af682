/*
 * Checks that an HTTPS request to a local server whose certificate signs itself ends as a network
 * error of kind Tls, with no body kept and the route's handler not run. Key and certificate are
 * made in memory, and the request blocks the test until it has ended.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

#include "engine/core/main_thread_queue.h"
#include "engine/web/web_client.h"
#include "engine/web/web_request.h"
#include "web_test_support.h"

namespace {

using Engine::WebNetworkError;
using Engine::WebRequest;
using Engine::WebRequestResult;

// A certificate for 127.0.0.1 that signs itself, so no trusted authority vouches for it.
struct SelfSigned {
  SelfSigned() : key(EVP_EC_gen("P-256")), certificate(X509_new()) {
    // The version field counts from zero, so 2 means X.509 v3.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    const unsigned char host[] = "127.0.0.1";
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, host, -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    // Signing comes last because the signature covers the fields set above.
    X509_sign(certificate, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(certificate);
    EVP_PKEY_free(key);
  }

  EVP_PKEY* key;
  X509* certificate;
};

TEST(WebRequestTls, ServerWithoutATrustedCertificateIsRefused) {
  SelfSigned identity;
  WebTest::LocalServer server(
      std::make_unique<httplib::SSLServer>(identity.certificate, identity.key));
  bool served = false;
  server.Routes().Get("/secret", [&](const httplib::Request&, httplib::Response& response) {
    served = true;
    response.set_content("secret", "text/plain");
  });
  server.Start();

  Engine::MainThreadQueue queue;
  Engine::WebClient client(queue);
  auto request = WebRequest::Get(server.Url("/secret", "https"));
  // True says only that the request was sent and has ended; the refusal shows in the result.
  ASSERT_TRUE(request->SendAndWait(client));
  EXPECT_EQ(request->Result(), WebRequestResult::NetworkError);
  EXPECT_EQ(request->NetworkError(), WebNetworkError::Tls) << request->Error();
  EXPECT_TRUE(request->Data().empty());
  // The server stops before `served` is read, a plain bool that the handler would write on another
  // thread.
  server.Stop();
  EXPECT_FALSE(served);
}

}  // namespace
