// filled in by the parameter library work
