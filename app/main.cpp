#include "engine/app/Main.h"

int main(int argc, char** argv) {
    engine::GameHooks hooks;
    return engine::RunMain(argc, argv, hooks);
}
