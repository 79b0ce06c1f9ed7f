#include "platform/Application.h"
int main(int argc, char** argv)
{
    sonorith::Application app(argc, argv);
    return 0;
}
