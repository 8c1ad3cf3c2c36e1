// Keeps brotelia_engine a valid library while its folders are still filling up.
namespace brotelia {
int engine_anchor() { return 0; }
}  // namespace brotelia
