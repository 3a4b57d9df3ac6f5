/*
 * Called only inside a catch handler, it rethrows the active exception to read its class name and
 * message by kind.
 */
#include "Exceptions.h"

#include <typeinfo>

CaughtException DescribeCurrentException()
{
    try {
        throw;
    } catch (const Exception& e) {
        return {e.ClassName(), e.Message()};
    } catch (const std::exception& e) {
        return {ClassNameOf(typeid(e)), e.what()};
    } catch (...) {
        return {"Exception", "unknown exception"};
    }
}
