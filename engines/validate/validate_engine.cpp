// The validation engine library. Its entry point and dispatch come with the engine work.
namespace corvanta::validate {
int engineMarker() { return 0; }
}
