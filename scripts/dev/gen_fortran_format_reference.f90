! Prints the rows of tests/core/fortran_format_reference.inc: for each case, the
! format, the items (spelled as C++) and the exact bytes gfortran writes to a
! file for that formatted WRITE. Run it through gen_fortran_format_reference.sh.
!
! Each case runs one WRITE into a scratch file, then a sentinel record '#'.
! The file is read back as bytes: what precedes the sentinel is the output,
! records ended by a newline, and a record left open by '$' without one.
! A write that gfortran rejects (iostat /= 0) is printed with nullptr.
!
! The items are recorded by the functions iv (INTEGER(4)), jv (INTEGER(8)),
! rv (REAL(8)) and tv (text) as the I/O list evaluates them, so the C++
! spelling always matches the value gfortran wrote.
!
! gfortran rejects '\' as an edit descriptor; a case whose format has '\' runs
! with '$' in its place (the two marks mean the same) and is listed with '\'.
module refgen
  use, intrinsic :: ieee_arithmetic
  implicit none
  integer, parameter :: dp = kind(1d0)
  integer, parameter :: max_items = 64
  character(len=*), parameter :: scratch_name = 'fortran_format_case.tmp'

  character(len=512) :: f        ! the format the WRITE runs with
  character(len=512) :: shown    ! the format as listed in the table
  logical :: listed              ! list-directed case
  integer :: u, ios, nit
  integer :: kinds(max_items)    ! 1 INTEGER(4), 2 INTEGER(8), 3 REAL(8), 4 text
  integer(8) :: ivals(max_items)
  real(dp) :: rvals(max_items)
  character(len=200) :: tvals(max_items)
  integer :: tlens(max_items)

contains

  subroutine begin(fmt)
    character(len=*), intent(in) :: fmt
    integer :: k
    shown = fmt
    f = fmt
    do k = 1, len_trim(f)
      if (f(k:k) == achar(92)) f(k:k) = '$'
    end do
    listed = .false.
    call open_case()
  end subroutine

  subroutine begin_list()
    shown = '*'
    f = ''
    listed = .true.
    call open_case()
  end subroutine

  subroutine open_case()
    nit = 0
    ios = 0
    open(newunit=u, file=scratch_name, status='replace', action='write', form='formatted')
  end subroutine

  integer function iv(x)
    integer, intent(in) :: x
    nit = nit + 1
    kinds(nit) = 1
    ivals(nit) = x
    iv = x
  end function

  integer(8) function jv(x)
    integer(8), intent(in) :: x
    nit = nit + 1
    kinds(nit) = 2
    ivals(nit) = x
    jv = x
  end function

  real(dp) function rv(x)
    real(dp), intent(in) :: x
    nit = nit + 1
    kinds(nit) = 3
    rvals(nit) = x
    rv = x
  end function

  function tv(s) result(r)
    character(len=*), intent(in) :: s
    character(len=len(s)) :: r
    nit = nit + 1
    kinds(nit) = 4
    tvals(nit) = s
    tlens(nit) = len(s)
    r = s
  end function

  ! A C++ string literal for s.
  function cpp_str(s) result(r)
    character(len=*), intent(in) :: s
    character(len=:), allocatable :: r
    integer :: k
    r = '"'
    do k = 1, len(s)
      select case (iachar(s(k:k)))
      case (34)
        r = r // achar(92) // '"'
      case (92)
        r = r // achar(92) // achar(92)
      case (10)
        r = r // achar(92) // 'n'
      case default
        r = r // s(k:k)
      end select
    end do
    r = r // '"'
  end function

  function int_str(n) result(r)
    integer(8), intent(in) :: n
    character(len=:), allocatable :: r
    character(len=24) :: buf
    write(buf, '(I0)') n
    r = trim(buf)
  end function

  ! The shortest decimal that reads back as x, as a C++ double literal.
  function cpp_real(x) result(r)
    real(dp), intent(in) :: x
    character(len=:), allocatable :: r, digs
    character(len=64) :: buf, fm
    integer :: p, k, ex, nd
    real(dp) :: y
    if (ieee_is_nan(x)) then
      r = 'kNaN'
      return
    end if
    if (.not. ieee_is_finite(x)) then
      r = 'kInf'
      if (x < 0) r = '-kInf'
      return
    end if
    if (x == 0) then
      r = '0.0'
      if (ieee_is_negative(x)) r = '-0.0'
      return
    end if
    do p = 1, 17
      write(fm, '(A,I0,A)') '(ES40.', p - 1, 'E3)'
      write(buf, fm) abs(x)
      read(buf, *) y
      if (y == abs(x)) exit
    end do
    buf = adjustl(buf)
    k = index(buf, 'E')
    read(buf(k+1:), *) ex
    digs = buf(1:1) // buf(3:k-1)
    nd = len(digs)
    do while (nd > 1 .and. digs(nd:nd) == '0')
      nd = nd - 1
    end do
    if (ex >= 0 .and. ex < 16) then
      if (nd <= ex + 1) then
        r = digs(1:nd) // repeat('0', ex + 1 - nd) // '.0'
      else
        r = digs(1:ex+1) // '.' // digs(ex+2:nd)
      end if
    else if (ex < 0 .and. ex >= -5) then
      r = '0.' // repeat('0', -ex - 1) // digs(1:nd)
    else
      if (nd > 1) then
        r = digs(1:1) // '.' // digs(2:nd) // 'e' // int_str(int(ex, 8))
      else
        r = digs(1:1) // 'e' // int_str(int(ex, 8))
      end if
    end if
    if (x < 0) r = '-' // r
  end function

  subroutine finish()
    character(len=:), allocatable :: bytes, items, expected
    integer :: v, n, k
    if (ios == 0) write(u, '(A)') '#'
    close(u)
    open(newunit=v, file=scratch_name, access='stream', form='unformatted', status='old', action='read')
    inquire(unit=v, size=n)
    allocate(character(len=n) :: bytes)
    if (n > 0) read(v) bytes
    close(v, status='delete')

    items = ''
    do k = 1, nit
      if (k > 1) items = items // ', '
      select case (kinds(k))
      case (1)
        items = items // int_str(ivals(k))
      case (2)
        if (ivals(k) == -huge(0_8) - 1_8) then
          items = items // '(' // int_str(ivals(k) + 1_8) // 'LL - 1)'
        else
          items = items // int_str(ivals(k)) // 'LL'
        end if
      case (3)
        items = items // cpp_real(rvals(k))
      case default
        items = items // cpp_str(tvals(k)(1:tlens(k)))
      end select
    end do

    if (ios /= 0) then
      expected = 'nullptr'
    else
      if (n < 2) stop 'sentinel missing'
      if (bytes(n-1:n) /= '#' // achar(10)) stop 'sentinel missing'
      expected = cpp_str(bytes(1:n-2))
    end if
    write(*, '(A)') '{' // cpp_str(trim(shown)) // ', {' // items // '}, ' // expected // '},'
  end subroutine

  ! Shorthands for one-item cases.
  subroutine r1(fmt, x)
    character(len=*), intent(in) :: fmt
    real(dp), intent(in) :: x
    call begin(fmt)
    write(u, trim(f), iostat=ios) rv(x)
    call finish()
  end subroutine

  subroutine i1(fmt, x)
    character(len=*), intent(in) :: fmt
    integer, intent(in) :: x
    call begin(fmt)
    write(u, trim(f), iostat=ios) iv(x)
    call finish()
  end subroutine

  subroutine t1(fmt, s)
    character(len=*), intent(in) :: fmt, s
    call begin(fmt)
    write(u, trim(f), iostat=ios) tv(s)
    call finish()
  end subroutine

  subroutine none(fmt)
    character(len=*), intent(in) :: fmt
    call begin(fmt)
    write(u, trim(f), iostat=ios)
    call finish()
  end subroutine

end module refgen

program gen_fortran_format_reference
  use refgen
  implicit none
  real(dp) :: pinf, qnan, big, tiny_d
  character(len=4) :: heads(20)
  integer :: k

  pinf = ieee_value(pinf, ieee_positive_inf)
  qnan = ieee_value(qnan, ieee_quiet_nan)
  big = huge(1d0)
  tiny_d = 5d-324
  do k = 1, 20
    heads(k) = 'T' // achar(64 + k)
  end do

  ! --- F: plain values, signs, zero -------------------------------------
  call r1('(F10.4)', 3.14159265d0)
  call r1('(F10.4)', -3.14159265d0)
  call r1('(F10.4)', 0d0)
  call r1('(F10.4)', -0d0)
  call r1('(F10.4)', -0.00001d0)
  call r1('(F10.4)', 0.00005d0)
  call r1('(F10.4)', 12345.6789d0)
  call r1('(F10.4)', 123456.789d0)
  call r1('(F10.4)', 99999.99995d0)
  call r1('(F6.0)', -0.4d0)
  call r1('(F6.0)', 0.4d0)
  call r1('(F8.0)', 1234567d0)
  ! rounding is to nearest, ties to even, on the exact binary value
  call r1('(F5.2)', 0.125d0)
  call r1('(F5.2)', 0.375d0)
  call r1('(F3.0)', 2.5d0)
  call r1('(F3.0)', 3.5d0)
  call r1('(F3.0)', 0.5d0)
  call r1('(F3.0)', 1.5d0)
  call r1('(F6.3)', 0.0005d0)
  call r1('(F6.3)', 0.0015d0)
  call r1('(F6.2)', 1.005d0)
  call r1('(F6.2)', 2.675d0)
  call r1('(F6.2)', -2.675d0)
  ! narrow fields: the leading zero goes first, then asterisks
  call r1('(F4.3)', 0.5d0)
  call r1('(F4.3)', -0.5d0)
  call r1('(F5.3)', -0.5d0)
  call r1('(F2.0)', 0.4d0)
  call r1('(F1.0)', 0.4d0)
  call r1('(F1.0)', 0d0)
  call r1('(F2.1)', 0d0)
  call r1('(F3.1)', -0d0)
  call r1('(F5.1)', 9999.96d0)
  ! huge and tiny
  call r1('(F10.2)', 1d10)
  call r1('(F25.2)', 1d20)
  call r1('(F10.3)', 1d-300)
  call r1('(F10.3)', -1d-300)
  call r1('(F12.3)', big)
  call r1('(F10.3)', tiny_d)
  ! scale factor multiplies by 10**k under F
  call r1('(1PF10.3)', 1.5d0)
  call r1('(2PF12.3)', 12.345d0)
  call r1('(-1PF12.3)', 12.345d0)
  call begin('(1P,F10.3,F10.3)'); write(u, trim(f), iostat=ios) rv(1.5d0), rv(2.5d0); call finish()
  call r1('(   1F10.04,\)', 3.14159265d0)
  call r1('(   1F10.04,\)', -271.828d0)

  ! --- E ----------------------------------------------------------------
  call r1('(E10.3)', 1d0)
  call r1('(E10.3)', -1d0)
  call r1('(E10.3)', 0d0)
  call r1('(E10.3)', -0d0)
  call r1('(E10.3)', 12345.678d0)
  call r1('(E10.3)', 0.00012345d0)
  call r1('(E9.3)', 1d0)
  call r1('(E9.3)', -1d0)
  call r1('(E8.3)', -1d0)
  call r1('(E10.2)', 0.125d0)
  call r1('(E10.3)', 9.9996d0)
  call r1('(E10.3)', 1d99)
  call r1('(E10.3)', 1d100)
  call r1('(E10.3)', 1d-99)
  call r1('(E10.3)', 1d-100)
  call r1('(E12.3)', 1d300)
  call r1('(E12.3)', -1d-300)
  call r1('(E12.3)', big)
  call r1('(E12.3)', tiny_d)
  call r1('(E12.3E3)', 1d10)
  call r1('(E12.3E1)', 1d10)
  call r1('(E12.3E1)', 1d0)
  call r1('(E13.3E4)', 1d-300)
  call r1('(E13.5)', 6.02214076d23)
  call r1('(E13.5)', -1.602176634d-19)
  call r1('(E17.6)', 2.99792458d8)
  call r1('(E17.6)', -0.000123456789d0)
  ! with a scale factor: k digits before the point, d-k+1 after
  call r1('(1PE12.4)', 31415.9d0)
  call r1('(1PE10.4)', 1d0)
  call r1('(1PE10.3)', 0d0)
  call r1('(1PE12.3)', 1d300)
  call r1('(1PE12.3)', 9.9996d-5)
  call r1('(2PE12.3)', 12.345d0)
  call r1('(-1PE12.3)', 12.345d0)
  call r1('(1P,1E10.04,\)', 2.5d0)
  call r1('(1P,1E10.04,\)', -0.000314159d0)
  call begin('(E10.2,1P,(E10.2))'); write(u, trim(f), iostat=ios) rv(1d0), rv(2d0), rv(3d0); call finish()
  call begin('(21X,2E20.3)'); write(u, trim(f), iostat=ios) rv(1234.5678d0), rv(-8.765d-12); call finish()

  ! --- G ----------------------------------------------------------------
  call r1('(G12.4)', 0d0)
  call r1('(G12.4)', -0d0)
  call r1('(G12.4)', 0.1d0)
  call r1('(G12.4)', 0.09999d0)
  call r1('(G12.4)', 0.099994d0)
  call r1('(G12.4)', 0.099996d0)
  call r1('(G12.4)', 1d0)
  call r1('(G12.4)', 9.9994d0)
  call r1('(G12.4)', 9.9996d0)
  call r1('(G12.4)', 123.456d0)
  call r1('(G12.4)', -123.456d0)
  call r1('(G12.4)', 9999.4d0)
  call r1('(G12.4)', 9999.5d0)
  call r1('(G12.4)', 10000d0)
  call r1('(G12.4)', 1d-5)
  call r1('(G12.4)', 1d100)
  call r1('(G14.4E3)', 12345d0)
  call r1('(G14.4E3)', 1d0)
  call r1('(G6.1)', 1d0)
  call r1('(G5.1)', 1d0)
  call r1('(1PG12.4)', 0d0)
  call r1('(1PG12.4)', 0.01d0)
  call r1('(1PG12.4)', 0.5d0)
  call r1('(1PG12.4)', 1d0)
  call r1('(1PG12.4)', 9999.4d0)
  call r1('(1PG12.4)', 12345d0)
  call r1('(1PG12.4)', -0.099996d0)
  call r1('(1P,G12.4)', 3.14159265d0)
  call r1('(1P,G12.4)', 2.5d-7)
  call r1('(G15.8)', 1d0 / 3d0)
  call r1('(1PG15.8)', 1d0)
  call r1('(1PG15.8)', 123456789d0)
  call r1('(1PG15.8)', 99999999.6d0)
  call r1('(G12.5)', 0.0001234567d0)
  call begin('(1P,2G20.8)'); write(u, trim(f), iostat=ios) rv(-45.678901234d0), rv(6.02d23); call finish()
  call begin('(7X,1P,2G20.8)'); write(u, trim(f), iostat=ios) rv(0.1d0), rv(-1d-3); call finish()
  call begin('(G10.3)'); write(u, trim(f), iostat=ios) iv(42); call finish()
  call begin('(G10.3)'); write(u, trim(f), iostat=ios) tv('abc'); call finish()

  ! --- I ----------------------------------------------------------------
  call i1('(I5)', 42)
  call i1('(I5)', -42)
  call i1('(I5)', 0)
  call i1('(I5.3)', -7)
  call i1('(I3)', -100)
  call i1('(I3.0)', 0)
  call i1('(I3.2)', 0)
  call i1('(I5.5)', -12)
  call i1('(I6.5)', -12)
  call i1('(I1)', -1)
  call i1('(I0)', -42)
  call i1('(I12)', huge(0))
  call begin('(I20)'); write(u, trim(f), iostat=ios) jv(-huge(0_8) - 1_8); call finish()
  call i1('(    I05,\)', 7)
  call i1('(    I05,\)', -1234)

  ! --- A ----------------------------------------------------------------
  call t1('(A3)', 'abcdef')
  call t1('(A8)', 'abc')
  call t1('(A)', 'as it stands ')
  call t1('(A)', '')
  call t1('(A4)', '')
  call begin('(3A2)'); write(u, trim(f), iostat=ios) tv('abc'), tv('d'), tv('efgh'); call finish()
  call t1('(A10 ,\)', 'PILE')
  call t1('(A10 ,\)', 'LONGER THAN TEN')
  call t1('(A1 ,\)', 'X')

  ! --- literals, X, H, '/', ':' -----------------------------------------
  call i1('(3X,"q""x",''a''''b'',I2)', 7)
  call none('(1H )')
  call none('(1H ,\)')
  call none('(2HAB,3HC D)')
  call t1('(A,5X)', 'end')
  call begin('(A,2X,A)'); write(u, trim(f), iostat=ios) tv('mn'), tv(''); call finish()
  call none('()')
  call none('(/)')
  call none('(//)')
  call none('(/,/)')
  call none('(2/)')
  call t1('(A,/)', 'a')
  call t1('(2/,A)', 'x')
  call t1('(5X,''READING '',A80)', 'PILES.DAT')
  call begin('(A,I4,A)'); write(u, trim(f), iostat=ios) tv('x'), iv(5); call finish()
  call begin('(A,I3,/,5X,I3)'); write(u, trim(f), iostat=ios) tv('p'), iv(1); call finish()
  call i1('(I3,''/'',I3)', 1)
  call t1('(A,:,''x'',I3)', 'y')
  call begin('(A,:,''x'',I3)'); write(u, trim(f), iostat=ios) tv('y'), iv(3); call finish()

  ! --- groups, repeats, reversion -----------------------------------------
  call begin('(A,2(I3,A2))')
  write(u, trim(f), iostat=ios) tv('hd'), iv(1), tv('ab'), iv(2), tv('cd'), iv(3), tv('ef')
  call finish()
  call begin('(I3,(I3,A2))')
  write(u, trim(f), iostat=ios) iv(1), iv(2), tv('ab'), iv(3), tv('cd'), iv(4)
  call finish()
  call begin('(2I3,/)'); write(u, trim(f), iostat=ios) iv(1), iv(2), iv(3); call finish()
  call begin('(I3)'); write(u, trim(f), iostat=ios) iv(1), iv(2), iv(3); call finish()
  call begin('(2(2(I1,''-''),''|''))'); write(u, trim(f), iostat=ios) (iv(k), k = 1, 4); call finish()
  call begin('(2(A3,A1,2A2,A1,2X))')
  write(u, trim(f), iostat=ios) tv('ABC'), tv('D'), tv('EF'), tv('GH'), tv('I'), &
      tv('JKL'), tv('M'), tv('NO'), tv('PQ'), tv('R')
  call finish()
  call begin('(1P,2(1X,G15.8))'); write(u, trim(f), iostat=ios) (rv(k * 1.1d0), k = 1, 5); call finish()
  call begin('(5X,I6,6X,1P,6(G12.5,2X))')
  write(u, trim(f), iostat=ios) iv(17), (rv(10d0**(k - 4)), k = 1, 8)
  call finish()
  call begin('(I9,2X,25(2X,G12.5))'); write(u, trim(f), iostat=ios) iv(3), rv(0d0), rv(-2.5d0), rv(1d10); call finish()
  call begin('(5X,I5,2X,1P,7(G18.8,3X))')
  write(u, trim(f), iostat=ios) iv(12), (rv(k * 1.25d2 - 3d2), k = 1, 7)
  call finish()
  call begin('(1P,I10,2(1X,G15.8))'); write(u, trim(f), iostat=ios) iv(-5), rv(0.5d0), rv(-7.25d-3); call finish()
  call begin('(6X,1P,26G16.8)'); write(u, trim(f), iostat=ios) (rv(k * 0.3d0), k = 1, 28); call finish()
  call begin('(/,12X,20A4,/,/)'); write(u, trim(f), iostat=ios) (tv(heads(k)), k = 1, 20); call finish()
  call begin('(/,12X,20A4,/,/)'); write(u, trim(f), iostat=ios) tv('ONE '), tv('TWO '); call finish()

  ! --- non-advancing ('$' or '\') -------------------------------------------
  call t1('(A,\)', 'a')
  call begin('(A,$)'); write(u, trim(f), iostat=ios) tv('a'), tv('b'); call finish()
  call begin('(A,/,$,A)'); write(u, trim(f), iostat=ios) tv('a'), tv('b'); call finish()
  call begin('(A,$,/,A)'); write(u, trim(f), iostat=ios) tv('a'), tv('b'); call finish()
  call t1('(A,I2,$)', 'a')
  call t1('(A,:,$)', 'a')
  call t1('(A,3X,$)', 'a')

  ! --- report lines --------------------------------------------------------
  call begin('(A24,I5,A3)'); write(u, trim(f), iostat=ios) tv('NUMBER OF PILES'), iv(12), tv(' OK'); call finish()
  call begin('(A24,I5,A4,I5,A3)')
  write(u, trim(f), iostat=ios) tv('ROWS AND COLUMNS'), iv(3), tv(' BY'), iv(4), tv(' .')
  call finish()
  call begin('(A24,I5,A4,I5,A4,I5,A3)')
  write(u, trim(f), iostat=ios) tv('LAYERS'), iv(1), tv(' TO '), iv(10), tv(' OF '), iv(123456), tv(' ]')
  call finish()
  call begin('(A24,I8,A3,I5,A4,I5,A4,I5,A3)')
  write(u, trim(f), iostat=ios) tv('NODES'), iv(1024), tv(' ( '), iv(1), tv(' -  '), iv(2), tv(' -  '), iv(-3), tv(' )')
  call finish()
  call begin('(A24,I3,A1,I2)'); write(u, trim(f), iostat=ios) tv('TIME'), iv(12), tv(':'), iv(5); call finish()
  call begin('(A24,F10.3,A4)'); write(u, trim(f), iostat=ios) tv('PILE LENGTH'), rv(18.2875d0), tv(' M'); call finish()
  call begin('(/,9X,''DEPTH BELOW GS'',6X,''DIAM'',8X,''C'',9X,''CAVG'',6X,''GAMMA'',8X,''E50'',/,' // &
      '15X,A2,13X,A2,5X,2(A3,A1,2A2,A1,2X),A3,A1,2A2,A1,/,9X,F10.2,5X,F10.3,3(1X,E10.2),E12.4)')
  write(u, trim(f), iostat=ios) tv('FT'), tv('IN'), &
      tv('LB/'), tv('F'), tv('T2'), tv(' '), tv(' '), &
      tv('LB/'), tv('F'), tv('T2'), tv(' '), tv(' '), &
      tv('LB/'), tv('F'), tv('T3'), tv(' '), tv(' '), &
      rv(12.5d0), rv(24d0), rv(1500d0), rv(1250.5d0), rv(120d0), rv(0.0052d0)
  call finish()

  ! --- infinities and NaN ---------------------------------------------------
  call r1('(F10.3)', pinf)
  call r1('(F10.3)', -pinf)
  call r1('(F10.3)', qnan)
  call r1('(F4.1)', pinf)
  call r1('(F3.1)', -pinf)
  call r1('(F8.2)', -pinf)
  call r1('(E9.2)', -pinf)
  call r1('(G8.2)', qnan)

  ! --- list-directed ------------------------------------------------------------
  call begin_list(); write(u, *, iostat=ios) tv('    '), iv(99), tv(', UNKNOWN CODE'); call finish()
  call begin_list(); write(u, *, iostat=ios) tv('a'), tv('b'); call finish()
  call begin_list(); write(u, *, iostat=ios) tv('TEXT ONLY'); call finish()
  call begin_list(); write(u, *, iostat=ios); call finish()
  call begin_list()
  write(u, *, iostat=ios) rv(1.5d0), iv(2), tv('x'), tv('y'), rv(1d-300), rv(1d20), rv(0d0), rv(-1d0)
  call finish()
  call begin_list(); write(u, *, iostat=ios) iv(huge(0)), iv(-huge(0) - 1), jv(2147483648_8), jv(-huge(0_8) - 1_8); call finish()
  call begin_list(); write(u, *, iostat=ios) rv(0.1d0), rv(0.09d0), rv(1d0 / 3d0), rv(-2.5d0); call finish()
  call begin_list(); write(u, *, iostat=ios) rv(1d15), rv(1d16), rv(1d17), rv(123.456d0); call finish()
  call begin_list(); write(u, *, iostat=ios) rv(tiny_d), rv(big), rv(-0d0); call finish()
  call begin_list(); write(u, *, iostat=ios) rv(pinf), rv(-pinf), rv(qnan); call finish()
  call begin_list(); write(u, *, iostat=ios) tv('LOAD'), iv(3), rv(2.5d0), tv('KN'); call finish()

  ! --- writes gfortran rejects ----------------------------------------------
  call i1('(F10.3)', 42)
  call i1('(E10.3)', 42)
  call r1('(I5)', 1.5d0)
  call t1('(I5)', 'x')
  call t1('(F10.3)', 'x')
  call i1('(I5.7)', 42)
  call r1('(G10.0)', 3d0)
  call r1('(E10.0)', 3d0)
  call r1('(3PE10.1)', 3d0)
  call r1('(-1PE10.1)', 3d0)
  call i1('(I3', 1)
  call i1('I3', 1)
  call i1('(Q3)', 1)
  call r1('(F10)', 1.5d0)
  call t1('(''abc)', 'x')
  call t1('(9H abc)', 'x')
  call i1('(''x'')', 1)
end program gen_fortran_format_reference
