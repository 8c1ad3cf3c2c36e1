// Keeps brotelia_client a valid library while its folders are still filling up.
namespace brotelia {
int client_anchor() { return 0; }
}  // namespace brotelia
