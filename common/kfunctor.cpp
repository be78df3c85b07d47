/*
 * Defines the functor base's out-of-line members: the constructor only stores the visit-all flag.
 */
#include "kfunctor.h"

KFunctor::KFunctor(bool all)
    : all_params(all)
{
}

KFunctor::~KFunctor() = default;
